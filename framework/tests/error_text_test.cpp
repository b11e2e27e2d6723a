/*
 * Checks errorText(): non-ASCII what() text arrives intact, while a thrown int and an empty
 * exception_ptr both give the placeholder.
 */
#include <gtest/gtest.h>

#include "error_text.h"

#include <stdexcept>

TEST(ErrorTextTest, WhatOfAStandardExceptionAndAPlaceholderForAnythingElse)
{
    EXPECT_EQ(zf::errorText(std::make_exception_ptr(std::runtime_error("磁盘已满"))), QStringLiteral("磁盘已满"));
    EXPECT_EQ(zf::errorText(std::make_exception_ptr(42)), QStringLiteral("unknown error"));
    EXPECT_EQ(zf::errorText(std::exception_ptr()), QStringLiteral("unknown error"));
}
