// The framework's pointer map and menu wrapper, as the skin's hook table
// and window menu use them.
#include <gtest/gtest.h>

#include <map>

#include "DesktopFixture.h"
#include "afx/Afx.h"

namespace {

// Makes a pointer-sized key from a number; the map compares these by value and never follows them.
void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

// Collects every association reached by the POSITION walk, failing the test if a key turns up
// twice.
std::map<void*, void*> Walk(const CMapPtrToPtr& map) {
  std::map<void*, void*> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    void *key, *value;
    map.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(key, value).second) << "visited twice";
  }
  return seen;
}

}  // namespace

TEST(PointerMap, StoresReplacesAndRemovesByPointerValue) {
  CMapPtrToPtr map(10);
  EXPECT_TRUE(map.IsKindOf(RUNTIME_CLASS(CMapPtrToPtr)));
  EXPECT_STREQ(map.GetRuntimeClass()->m_lpszClassName, "CMapPtrToPtr");
  void* value = P(1);
  // The value is preset so that any write by a failed lookup would be seen.
  EXPECT_FALSE(map.Lookup(P(8), value));
  EXPECT_EQ(value, P(1)) << "a failed lookup leaves the value alone";
  map.SetAt(P(8), P(80));
  // A null pointer is stored as an ordinary key.
  map.SetAt(nullptr, P(0xF0));
  map[P(16)] = P(160);
  // Setting an existing key replaces its value, so the count stays at 3.
  map.SetAt(P(8), P(81));
  EXPECT_EQ(map.GetCount(), 3);
  ASSERT_TRUE(map.Lookup(P(8), value));
  EXPECT_EQ(value, P(81));
  ASSERT_TRUE(map.Lookup(nullptr, value));
  EXPECT_EQ(value, P(0xF0));
  EXPECT_EQ(Walk(map), (std::map<void*, void*>{{nullptr, P(0xF0)}, {P(8), P(81)}, {P(16), P(160)}}));
  EXPECT_TRUE(map.RemoveKey(P(8)));
  EXPECT_FALSE(map.RemoveKey(P(8)));
  EXPECT_EQ(map.GetCount(), 2);
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  // An empty map gives no start position, so a walk loop does not run at all.
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

// The association just visited may go; the walk goes on with the rest.
TEST(PointerMap, AWalkSurvivesRemovingWhatItJustVisited) {
  CMapPtrToPtr map;
  for (uintptr_t k = 1; k <= 50; ++k) map.SetAt(P(k), P(k * 10));
  int visited = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    void *key, *value;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(value, P(reinterpret_cast<uintptr_t>(key) * 10));
    // The key just returned is removed; GetNextAssoc has already moved pos on, and all 50 must
    // still be visited.
    EXPECT_TRUE(map.RemoveKey(key));
    ++visited;
  }
  EXPECT_EQ(visited, 50);
  EXPECT_EQ(map.GetCount(), 0);
}

using FrameworkMenu = DesktopTest;

// The window's own menu, through the framework: the same handle as the
// platform's, its items by position, and a wrapper that never destroys it.
TEST_F(FrameworkMenu, TheWindowMenuIsTheWindowsOwnAndOutlivesItsWrapper) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = DefWindowProcA;
  cls.lpszClassName = "Menued";
  RegisterClassA(&cls);
  HWND hwnd = CreateWindowExA(0, "Menued", "w", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  // FALSE takes the window's menu as it is, rather than reverting it to the default.
  CMenu* menu = CWnd::FromHandle(hwnd)->GetSystemMenu(FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetSafeHmenu(), GetSystemMenu(hwnd, FALSE));
  // Looking up the same handle again gives back the same wrapper object.
  EXPECT_EQ(menu, CMenu::FromHandle(menu->GetSafeHmenu()));
  ASSERT_EQ(menu->GetMenuItemCount(), 7u);
  EXPECT_EQ(menu->GetMenuItemID(0), static_cast<UINT>(SC_RESTORE));
  EXPECT_EQ(menu->GetMenuItemID(6), static_cast<UINT>(SC_CLOSE));
  const HMENU handle = menu->GetSafeHmenu();
  // Dropping the temporary wrappers must leave the menu itself alive, so the raw count on the
  // handle is still 7.
  CMenu::DeleteTempMap();
  EXPECT_EQ(GetMenuItemCount(handle), 7);
  {
    // A wrapper that creates its own popup menu, scoped to this block.
    CMenu own;
    ASSERT_TRUE(own.CreatePopupMenu());
    own.AppendMenu(MF_STRING, 10000, "刷新(F5)");
    EXPECT_EQ(own.GetMenuItemCount(), 1u);
    EXPECT_EQ(own.GetMenuItemID(0), 10000u);
  }
  DestroyWindow(hwnd);
}
