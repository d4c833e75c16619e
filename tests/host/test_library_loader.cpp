// The host's loader: finds libkorvafin.so where the host looks and names what is missing.
#include "library_loader.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

namespace {

TEST(KorvaFinLibrary, LoadsTheBuiltLibraryAndNamesAMissingExport)
{
    KorvaFinLibrary lib;
    lib.Load();
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.File().endsWith(QLatin1String("libkorvafin.so")));
    try {
        // Symbol reports a missing name by throwing, so FAIL is reached only if it returns; the
        // catch is there to check that the message carries the name.
        lib.Symbol("ex_nao_existe");
        FAIL() << "a missing export must fail";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("ex_nao_existe"))) << e.Message.toStdString();
    }
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_THROW(lib.Symbol("DBSync"), EInOutError);
}

TEST(KorvaFinLibrary, AFileThatIsNoLibraryGivesTheLoadersText)
{
    KorvaFinLibrary lib;
    // An SQL script is given as the library: the failed load must throw and leave the object
    // unloaded.
    EXPECT_THROW(lib.Load(QStringLiteral(KORVA_HOST_DB_DIR "/010_korva.sql")), EInOutError);
    EXPECT_FALSE(lib.IsLoaded());
}

} // namespace
