// A check shared by the tests of every rule that explains itself in a message.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_frontend.h"

namespace rs {

// The frontend was asked exactly one message, with this text, title and help topic; an empty text
// means that it was asked none.
inline void ExpectOneMessage(const HeadlessFrontend& fe, const std::string& text, const std::string& title,
                             int32_t helpId) {
  if (text.empty()) {
    EXPECT_TRUE(fe.messages.empty());
    return;
  }
  ASSERT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].text, text);
  EXPECT_EQ(fe.messages[0].title, title);
  EXPECT_EQ(fe.messages[0].helpId, helpId);
}

}  // namespace rs
