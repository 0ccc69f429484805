// The user's side of the question box in the window tests: replies given in advance, the questions
// recorded, and a question without a reply a test failure.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plenthor::form {

class ScriptedReplies {
 public:
  // The reply to the next question: Yes or No.
  void Reply(bool yes) { replies_.push_back(yes); }
  // Answers a question as the question box would, with the next scripted reply.
  bool Ask(const std::string& question) {
    questions_.push_back(question);
    if (replies_.empty()) {
      ADD_FAILURE() << "question asked without a scripted reply: " << question;
      return false;
    }
    const bool reply = replies_.front();
    replies_.pop_front();
    return reply;
  }
  const std::vector<std::string>& questions() const { return questions_; }
  bool AllReplied() const { return replies_.empty(); }

 private:
  std::deque<bool> replies_;
  std::vector<std::string> questions_;
};

}  // namespace plenthor::form
