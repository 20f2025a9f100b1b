#include "worlds/output_file.h"

namespace worlds {
namespace {

// Names tried for the new file; the first that is free is taken.
constexpr int temporary_names = 20;

}  // namespace

bool ReplacingOutput::create(const std::string& name, std::string& problem) {
  name_ = name;
  for (int attempt = 0; attempt < temporary_names && !file_; ++attempt) {
    temporary_ = name + ".culture-worlds-new";
    if (attempt > 0) temporary_ += std::to_string(attempt);
    file_ = console::create_new_output(temporary_.c_str());
  }
  if (file_) return true;
  temporary_.clear();
  problem = "cannot create a file beside " + name + ": " + console::output_failure().reason;
  return false;
}

bool ReplacingOutput::commit(std::string& problem) {
  // Closed before it is renamed, as Windows requires, and only a file
  // whose close succeeded takes the name.
  bool written = file_->finish();
  std::string reason = written ? std::string() : file_->failure_reason();
  file_.reset();
  if (written && console::replace_file(temporary_.c_str(), name_.c_str())) {
    temporary_.clear();
    return true;
  }
  if (written) {
    problem = "cannot replace " + name_ + ": " + console::output_failure().reason;
  } else {
    problem = "cannot write " + name_ + ": " + reason;
  }
  console::remove_file(temporary_.c_str());
  temporary_.clear();
  return false;
}

ReplacingOutput::~ReplacingOutput() {
  file_.reset();
  if (!temporary_.empty()) console::remove_file(temporary_.c_str());
}

}  // namespace worlds
