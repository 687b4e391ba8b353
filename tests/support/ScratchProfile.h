// A user profile of the test's own for the stand-in's URL cache: while the
// object lives, WINSIM_PROFILE names a fresh folder; afterwards it names
// what it named before. Tests never touch the real user's profile.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ProgramRun.h"

namespace testing_support {

class ScratchProfile {
 public:
  ScratchProfile();
  ~ScratchProfile();
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;
  const std::filesystem::path& path() const { return m_dir.path(); }

 private:
  ScratchDir m_dir;
  std::optional<std::string> m_previous;
};

}  // namespace testing_support
