// The text of the URL argument that the browser's NavigateComplete2 hands
// the panel, whatever VARIANT carries it, in both code pages.
//
// Input (read from its end by FuzzedDataProvider): the code page, the
// variant's type, whether its reference (or string) is null, the numbers;
// the rest is the string's UTF-16 units, unpaired surrogates and zeros included.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "panel/HandOver.h"

namespace {

constexpr VARTYPE kTypes[] = {VT_EMPTY, VT_I4, VT_R8, VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_BSTR, VT_BOOL,
                              VT_DISPATCH};

BSTR Text(FuzzedDataProvider& provider) {
  const std::vector<uint8_t> bytes = provider.ConsumeRemainingBytes<uint8_t>();
  std::vector<OLECHAR> units(bytes.size() / 2);
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * sizeof(OLECHAR));
  return SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  fuzz::UseCodePageOf(provider.ConsumeIntegral<uint8_t>());
  VARIANT v;
  VariantInit(&v);
  v.vt = provider.PickValueInArray(kTypes);
  const bool refersToNothing = provider.ConsumeBool();
  LONG number = provider.ConsumeIntegral<LONG>();
  const double real = provider.ConsumeFloatingPoint<double>();
  BSTR text = Text(provider);
  switch (v.vt) {
    case VT_I4: v.lVal = number; break;
    case VT_R8: v.dblVal = real; break;
    case VT_BSTR: v.bstrVal = refersToNothing ? nullptr : text; break;
    case VT_BYREF | VT_I4: v.plVal = refersToNothing ? nullptr : &number; break;
    case VT_BYREF | VT_BSTR: v.pbstrVal = refersToNothing ? nullptr : &text; break;
    default: break;
  }
  VariantToText(&v);
  SysFreeString(text);
  return 0;
}
