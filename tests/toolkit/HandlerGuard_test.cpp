// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers' guard: an escaping error goes the way it is given, to the
// standard error stream without one, and is not lost when that way fails.
#include "toolkit/internal/HandlerGuard.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Toolkit::Internal::RunGuarded;
using Toolkit::Internal::SetErrorReporter;

QStringList& Written()
{
    static QStringList written;
    return written;
}

void Collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Written() << text;
}

// Collects what the guard writes to the standard error stream, and leaves no
// way of reporting set behind it.
class HandlerGuard : public testing::Test {
protected:
    void SetUp() override
    {
        Written().clear();
        previous_ = qInstallMessageHandler(Collect);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        SetErrorReporter(nullptr);
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(HandlerGuard, AnErrorGoesTheWayGivenAndNoFurther)
{
    std::vector<std::string> reported;
    SetErrorReporter(
        [&reported](const std::exception& error) { reported.emplace_back(error.what()); });
    RunGuarded([] { throw std::runtime_error("Нет данных"); });
    RunGuarded([] { throw 42; });
    EXPECT_EQ(reported, (std::vector<std::string>{"Нет данных", "Unknown exception"}));
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(HandlerGuard, WithoutAWayAnErrorGoesToStandardErrorWithItsFullStop)
{
    SetErrorReporter(nullptr);
    RunGuarded([] { throw std::runtime_error("Нет данных"); });
    EXPECT_EQ(Written(), QStringList{QStringLiteral("Нет данных.")});
}

TEST_F(HandlerGuard, AWayThatFailsLeavesBothErrorsOnStandardError)
{
    SetErrorReporter([](const std::exception&) { throw std::runtime_error("Нет памяти"); });
    RunGuarded([] { throw std::runtime_error("Нет данных"); });
    EXPECT_EQ(Written(),
              (QStringList{QStringLiteral("Нет данных."), QStringLiteral("Нет памяти.")}));
}

TEST_F(HandlerGuard, AHandlerThatEndsWellReportsNothing)
{
    bool ran = false;
    int reports = 0;
    SetErrorReporter([&reports](const std::exception&) { ++reports; });
    RunGuarded([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(reports, 0);
}

}  // namespace
