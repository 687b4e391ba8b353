/*
 * Gives each frame of a control's page an IDispatch of its own for the events, and walks the frame
 * tree: up through the parents to match an address, and down in pre-order to list the frames in
 * document order.
 */
#include "Frame.h"

#include "DispatchArguments.h"
#include "UrlResolver.h"
#include "win32/Unsupported.h"

namespace winsim::browser {

STDMETHODIMP FrameObject::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

STDMETHODIMP FrameObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

STDMETHODIMP FrameObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  WINSIM_UNSUPPORTED("members of a frame's browser object");
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP FrameObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  WINSIM_UNSUPPORTED("members of a frame's browser object");
  return DISP_E_MEMBERNOTFOUND;
}

// A top-level frame gets no object of its own, so Object() falls back to the control; each child
// frame owns one new FrameObject reference, which the destructor gives back.
Frame::Frame(IDispatch* controlObject, Frame* parentFrame)
    : control(controlObject), object(parentFrame ? new FrameObject() : nullptr), parent(parentFrame) {}

Frame::~Frame() {
  if (object) object->Release();
}

bool Frame::ShowsOrLiesIn(const std::string& address) const {
  for (const Frame* f = this; f; f = f->parent) {
    if (WithoutFragment(f->url) == WithoutFragment(address)) return true;
  }
  return false;
}

void Frame::Collect(std::vector<Frame*>& out) {
  out.push_back(this);
  for (const auto& child : children) child->Collect(out);
}

}  // namespace winsim::browser
