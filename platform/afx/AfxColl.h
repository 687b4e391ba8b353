// CMapPtrToPtr: the framework's map from pointers to pointers.
#pragma once

#include <unordered_map>

#include "afx/AfxObject.h"

// An opaque place in a collection, as the framework's iteration hands out.
struct __POSITION {};
typedef __POSITION* POSITION;

class CMapPtrToPtr : public CObject {
  DECLARE_DYNAMIC(CMapPtrToPtr)

 public:
  // The framework allocates associations in blocks of this many; the
  // stand-in keeps the figure only to answer for it.
  explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CMapPtrToPtr() override = default;
  CMapPtrToPtr(const CMapPtrToPtr&) = delete;
  CMapPtrToPtr& operator=(const CMapPtrToPtr&) = delete;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_map.empty(); }
  INT_PTR GetBlockSize() const { return m_nBlockSize; }

  BOOL Lookup(void* key, void*& rValue) const;
  void*& operator[](void* key) { return m_map[key]; }
  void SetAt(void* key, void* newValue) { m_map[key] = newValue; }
  BOOL RemoveKey(void* key) { return m_map.erase(key) != 0; }
  void RemoveAll() { m_map.clear(); }

  // Visits every association once, in no particular order. Removing the
  // association just returned keeps the position valid.
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const;

 private:
  using Map = std::unordered_map<void*, void*>;
  POSITION PositionOf(Map::const_iterator it) const;

  Map m_map;
  INT_PTR m_nBlockSize;
};
