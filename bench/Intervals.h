#pragma once
// What a run's intervals between pictures or ticks come to: how many, their mean, median, 99th
// percentile (nearest rank), shortest and longest. Every pace figure of the benchmarks is worked
// out here, so the same name means the same figure in each of them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zintel::bench {

struct IntervalSummary {
  size_t Count = 0;
  double Mean = 0;
  double Median = 0;
  double P99 = 0;
  double Min = 0;
  double Max = 0;
};

// Intervals in any one unit; the summary is in the same. All zero when there are none.
inline IntervalSummary Summarise(std::vector<double> Intervals) {
  IntervalSummary S;
  S.Count = Intervals.size();
  if (S.Count == 0) return S;
  std::sort(Intervals.begin(), Intervals.end());
  double Sum = 0;
  for (const double V : Intervals) Sum += V;
  const size_t N = S.Count;
  S.Mean = Sum / static_cast<double>(N);
  S.Median = N % 2 == 1 ? Intervals[N / 2] : (Intervals[N / 2 - 1] + Intervals[N / 2]) / 2;
  const auto Rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(N)));
  S.P99 = Intervals[std::clamp<size_t>(Rank, 1, N) - 1];
  S.Min = Intervals.front();
  S.Max = Intervals.back();
  return S;
}

}  // namespace zintel::bench
