// The documents of a Web Browser control: the top-level page and the pages
// its frames (<iframe>, <frame>) load, each of which may have frames of its
// own. Every frame navigates on its own and is named in NavigateComplete2 by
// its own object; the top-level page's object is the control itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PageView.h"
#include "ole/ComObject.h"
#include "ole/OleAuto.h"

namespace winsim::browser {

// The object that stands for a frame in the control's events. The system
// passes it on and never calls it.
class FrameObject : public ComObject<FrameObject, IDispatch> {
 public:
  static bool Answers(REFIID riid) { return IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch); }
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
};

struct Frame {
  // No parent: the top-level page, which `control` stands for.
  Frame(IDispatch* control, Frame* parentFrame);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  IDispatch* Object() const { return object ? static_cast<IDispatch*>(object) : control; }
  int Depth() const { return parent ? parent->Depth() + 1 : 0; }
  // Whether this frame or one it lies in shows `url` (fragments aside).
  bool ShowsOrLiesIn(const std::string& url) const;
  // This frame and the frames below it, in document order.
  void Collect(std::vector<Frame*>& out);

  IDispatch* control;
  FrameObject* object = nullptr;  // one reference; null for the top level
  Frame* parent;
  std::string url;  // the page shown, UTF-8; empty until the first page
  PageContent content;
  std::vector<std::unique_ptr<Frame>> children;
  std::vector<std::string> navigations;  // completed, in order
  // The navigation under way: its address, whether it reloads, its number (0: none).
  std::string pendingUrl;
  bool pendingReload = false;
  WPARAM pendingSequence = 0;
};

}  // namespace winsim::browser
