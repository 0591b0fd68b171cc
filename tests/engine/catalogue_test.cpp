#include <gtest/gtest.h>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

TEST(Catalogue, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace rs
