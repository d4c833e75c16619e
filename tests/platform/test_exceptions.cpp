#include "platform/exceptions.h"
#include <gtest/gtest.h>

TEST(Exceptions, MessageTravelsThroughWhat)
{
    try {
        throw EDatabaseError(QStringLiteral("ORA-00942: tabela ou visão não existe"));
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("ORA-00942: tabela ou visão não existe"));
        EXPECT_STREQ(e.what(), "ORA-00942: tabela ou visão não existe");
        EXPECT_EQ(e.ClassName(), QStringLiteral("EDatabaseError"));
    }
    EXPECT_THROW(Abort(), EAbort);
}
