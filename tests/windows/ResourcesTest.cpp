// What Explorer, the taskbar and Windows' loader read from zintel.exe without running it: its
// icon in every size, its version and names, and the manifest that makes it follow each
// monitor's resolution. Run under Wine, on the program the build made.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Windows' headers after GoogleTest's.
#include <windows.h>

namespace {

// The program, as Windows names the file: Wine shows the Linux file system as drive Z.
std::wstring GamePath() {
  std::wstring Path = L"Z:";
  for (const char C : std::string(ZINTEL_GAME)) Path += C == '/' ? L'\\' : static_cast<wchar_t>(C);
  return Path;
}

class GameResources : public testing::Test {
 protected:
  void SetUp() override {
    Module = LoadLibraryExW(GamePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(Module, nullptr) << "cannot read " << ZINTEL_GAME;
  }
  void TearDown() override {
    if (Module != nullptr) FreeLibrary(Module);
  }

  std::string Resource(LPCWSTR Type, LPCWSTR Name) const {
    const HRSRC Found = FindResourceW(Module, Name, Type);
    if (Found == nullptr) return {};
    const HGLOBAL Loaded = LoadResource(Module, Found);
    const auto* Bytes = static_cast<const char*>(LockResource(Loaded));
    return Bytes == nullptr ? std::string() : std::string(Bytes, SizeofResource(Module, Found));
  }

  HMODULE Module = nullptr;
};

TEST_F(GameResources, TheIconComesInEverySizeExplorerAsksFor) {
  // The icon group: a header of three 16-bit words, then 14 bytes for each image.
  const std::string Group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1));  // RT_GROUP_ICON
  ASSERT_GE(Group.size(), 6u) << "no icon";
  const int Count = static_cast<unsigned char>(Group[4]) | (static_cast<unsigned char>(Group[5]) << 8);
  ASSERT_EQ(Group.size(), 6u + 14u * static_cast<size_t>(Count));
  std::vector<int> Sizes;
  for (int I = 0; I < Count; ++I) {
    const int Width = static_cast<unsigned char>(Group[6 + 14 * I]);
    Sizes.push_back(Width == 0 ? 256 : Width);
  }
  for (const int Wanted : {16, 32, 48, 64, 128, 256}) {
    EXPECT_NE(std::find(Sizes.begin(), Sizes.end(), Wanted), Sizes.end()) << "no " << Wanted << " x " << Wanted;
  }
  // Windows itself picks the 32 x 32 one for the window's corner and the taskbar.
  EXPECT_NE(LoadImageW(Module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0), nullptr);
}

TEST_F(GameResources, TheVersionNamesTheGame) {
  const std::wstring Path = GamePath();
  DWORD Ignored = 0;
  const DWORD Size = GetFileVersionInfoSizeW(Path.c_str(), &Ignored);
  ASSERT_GT(Size, 0u) << "no version resource";
  std::vector<char> Info(Size);
  ASSERT_TRUE(GetFileVersionInfoW(Path.c_str(), 0, Size, Info.data()));
  const auto Text = [&](const wchar_t* Name) {
    void* Value = nullptr;
    UINT Length = 0;
    const std::wstring Query = std::wstring(L"\\StringFileInfo\\040904B0\\") + Name;
    if (!VerQueryValueW(Info.data(), Query.c_str(), &Value, &Length) || Length == 0) return std::wstring();
    return std::wstring(static_cast<const wchar_t*>(Value));
  };
  EXPECT_EQ(Text(L"ProductName"), L"Zintel");
  EXPECT_EQ(Text(L"ProductVersion"), L"" ZINTEL_VERSION_WIDE);
  EXPECT_EQ(Text(L"OriginalFilename"), L"zintel.exe");
  EXPECT_NE(Text(L"FileDescription").find(L"arcade game"), std::wstring::npos);

  void* Fixed = nullptr;
  UINT Length = 0;
  ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\", &Fixed, &Length));
  const auto* Numbers = static_cast<const VS_FIXEDFILEINFO*>(Fixed);
  EXPECT_EQ(HIWORD(Numbers->dwProductVersionMS), ZINTEL_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(Numbers->dwProductVersionMS), ZINTEL_VERSION_MINOR);
  EXPECT_EQ(HIWORD(Numbers->dwProductVersionLS), ZINTEL_VERSION_PATCH);
}

TEST_F(GameResources, TheManifestAsksForEachMonitorsOwnResolution) {
  const std::string Manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));  // RT_MANIFEST
  ASSERT_FALSE(Manifest.empty()) << "no manifest";
  EXPECT_NE(Manifest.find(">PerMonitorV2, PerMonitor<"), std::string::npos) << Manifest;
  EXPECT_NE(Manifest.find(">true/pm<"), std::string::npos) << Manifest;
  EXPECT_NE(Manifest.find("level=\"asInvoker\""), std::string::npos) << Manifest;
}

}  // namespace
