/*
 * Backs a pointer-to-pointer map with a hash map and walks it by handing out the address of the
 * next stored pair as the position.
 */
#include "afx/AfxColl.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

BOOL CMapPtrToPtr::Lookup(void* key, void*& rValue) const {
  auto it = m_map.find(key);
  if (it == m_map.end()) return FALSE;
  rValue = it->second;
  return TRUE;
}

// A position is the association to be returned next.
POSITION CMapPtrToPtr::PositionOf(Map::const_iterator it) const {
  if (it == m_map.end()) return nullptr;
  return reinterpret_cast<POSITION>(const_cast<Map::value_type*>(&*it));
}

POSITION CMapPtrToPtr::GetStartPosition() const { return PositionOf(m_map.begin()); }

void CMapPtrToPtr::GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const {
  const auto* assoc = reinterpret_cast<const Map::value_type*>(rNextPosition);
  rKey = assoc->first;
  rValue = assoc->second;
  // The pair is found again by its key to step past it, and the end of the map gives a null
  // position.
  rNextPosition = PositionOf(std::next(m_map.find(rKey)));
}
