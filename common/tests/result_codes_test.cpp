/*
 * Checks resultMessage across code families: -108 and -317 read the same with and without
 * RateSwap, each of -300 to -303 differs between them, and -118 and -341 give the unknown-code
 * text, while -311 reads alike under Equity and RateSwap.
 */
#include "common/result_codes.h"

#include <gtest/gtest.h>

#include <string>

TEST(ResultCodes, SharedCodesReadTheSameInBothFamilies) {
  EXPECT_STREQ(notes::resultMessage(-108), notes::resultMessage(-108, notes::CodeFamily::RateSwap));
  EXPECT_STREQ(notes::resultMessage(-317), notes::resultMessage(-317, notes::CodeFamily::RateSwap));
  EXPECT_STREQ(notes::resultMessage(1), "success");
}

TEST(ResultCodes, OverlappingCodesDependOnTheFamily) {
  for (int code = -303; code <= -300; ++code) {
    EXPECT_STRNE(notes::resultMessage(code), notes::resultMessage(code, notes::CodeFamily::RateSwap));
  }
  EXPECT_EQ(std::string(notes::resultMessage(-300)), "result type not 1 or 2");
}

TEST(ResultCodes, UnknownCodes) {
  EXPECT_EQ(std::string(notes::resultMessage(-118)), "unknown result code");
  EXPECT_EQ(std::string(notes::resultMessage(-311, notes::CodeFamily::Equity)), notes::resultMessage(-311, notes::CodeFamily::RateSwap));
  EXPECT_EQ(std::string(notes::resultMessage(-341)), "unknown result code");
}
