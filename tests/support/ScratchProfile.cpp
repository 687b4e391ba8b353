/*
 * Points WINSIM_PROFILE at a fresh scratch folder while alive, then restores the earlier value or
 * unsets it.
 */
#include "ScratchProfile.h"

#include <cstdlib>

namespace testing_support {

ScratchProfile::ScratchProfile() {
  if (const char* previous = std::getenv("WINSIM_PROFILE")) m_previous = previous;
  setenv("WINSIM_PROFILE", m_dir.path().c_str(), 1);
}

ScratchProfile::~ScratchProfile() {
  if (m_previous) {
    setenv("WINSIM_PROFILE", m_previous->c_str(), 1);
  } else {
    unsetenv("WINSIM_PROFILE");
  }
}

}  // namespace testing_support
