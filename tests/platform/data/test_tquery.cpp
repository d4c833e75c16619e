// Opening, navigation, field values and parameters of TQuery on the embedded database.
#include "data_support.h"
#include "fixture/raises.h"

namespace {

using Query = DataTest;

TEST_F(Query, OpensAndWalksEveryRowInOrder)
{
    auto q = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->Open();
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_TRUE(q->Bof());
    QStringList names;
    while (!q->Eof()) {
        names << q->FieldByName("nome")->AsString();
        q->Next();
    }
    EXPECT_EQ(names, QStringList({"Banco do Brasil", "Bradesco", "Itaú Unibanco"}));
    EXPECT_EQ(q->RecNo(), 3); // Next past the last row stays on it
    q->Prior();
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
    q->First();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 1);
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->MoveBy(5), 2);
    EXPECT_TRUE(q->Eof());
    q->SetRecNo(2);
    EXPECT_EQ(q->Fields->Fields(0)->AsInteger(), 237);
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 341);
    q->Close();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->FindField("NOME"), nullptr); // automatic fields go with the rows
}

TEST_F(Query, EmptyResultStillHasItsFields)
{
    auto q = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = -1");
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_EQ(q->RecNo(), 0);
    ASSERT_NE(q->FindField("NOME"), nullptr);
    EXPECT_TRUE(q->FieldByName("NOME")->IsNull());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "");
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 0);
    EXPECT_TRUE(Raises([&] { q->Delete(); },
                       QStringLiteral("Q_Teste: Não é possível executar esta operação em um conjunto de dados vazio")));
}

TEST_F(Query, ClosedQueryRefusesWhatNeedsRows)
{
    auto q = query("SELECT * FROM KORVA_FIN.BANCO");
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(Raises([&] { q->RecordCount(); },
                       QStringLiteral("Q_Teste: Cannot perform this operation on a closed dataset")));
    EXPECT_TRUE(
        Raises([&] { q->Edit(); }, QStringLiteral("Q_Teste: Cannot perform this operation on a closed dataset")));
    EXPECT_TRUE(
        Raises([&] { q->Next(); }, QStringLiteral("Q_Teste: Cannot perform this operation on a closed dataset")));
}

TEST_F(Query, FieldsReadEveryTypeAndNull)
{
    auto q = query("SELECT CODIGO_BANCO, NOME, SALDO, DATA_ABERTURA, ATIVO FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->Open();
    TField *codigo = q->FieldByName("Codigo_Banco"), *nome = q->FieldByName("NOME"), *saldo = q->FieldByName("saldo"),
           *data = q->FieldByName("DATA_ABERTURA"), *ativo = q->FieldByName("ATIVO");
    EXPECT_EQ(data->DataType(), ftDateTime);
    EXPECT_EQ(data->ClassName(), "TDateTimeField");
    EXPECT_EQ(nome->ClassName(), "TStringField");
    EXPECT_EQ(nome->Size(), 40);

    EXPECT_EQ(codigo->AsInteger(), 1);
    EXPECT_EQ(codigo->AsString(), "1");
    EXPECT_DOUBLE_EQ(saldo->AsFloat(), 1234.5);
    EXPECT_EQ(saldo->AsString(), "1234,5");
    EXPECT_EQ(saldo->AsInteger(), 1234); // rounds half to even
    EXPECT_EQ(data->AsDateTime(), QDateTime(QDate(2001, 3, 15), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(data->AsString(), "15/03/2001");
    EXPECT_TRUE(ativo->AsBoolean());
    EXPECT_EQ(nome->AsVariant().toString(), "Banco do Brasil");

    q->Next(); // Bradesco: nulls
    EXPECT_TRUE(saldo->IsNull());
    EXPECT_EQ(saldo->AsString(), "");
    EXPECT_DOUBLE_EQ(saldo->AsFloat(), 0);
    EXPECT_TRUE(data->IsNull());
    EXPECT_FALSE(data->AsDateTime().isValid());
    EXPECT_FALSE(ativo->AsBoolean());

    q->Next();
    EXPECT_EQ(saldo->AsString(), "-10");
    saldo->SetDisplayFormat(",0.00");
    EXPECT_EQ(saldo->DisplayText(), "-10,00");
    EXPECT_EQ(saldo->DisplayTextAt(0), "1.234,50");
    EXPECT_EQ(saldo->DisplayTextAt(1), "");
    EXPECT_EQ(nome->ValueAt(1).toString(), "Bradesco");
    EXPECT_THROW(nome->AsInteger(), EConvertError);
}

// A format set again as it stands has the controls over the set lay nothing out anew; a
// new one does, and shows.
TEST_F(Query, ADisplayFormatSetAgainAsItIsChangesNoLayout)
{
    auto q = query("SELECT CODIGO_BANCO, SALDO FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->Open();
    TDataSource ds;
    ds.SetDataSet(q.get());
    int avisos = 0;
    ds.OnDataChange = [&](TDataSource *, TField *f) { avisos += f == nullptr; };
    TField *saldo = q->FieldByName("SALDO");
    saldo->SetDisplayFormat(",0.00");
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(saldo->DisplayTextAt(0), "1.234,50");
    saldo->SetDisplayFormat(",0.00");
    EXPECT_EQ(avisos, 1);
    saldo->SetDisplayFormat(",0.000");
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(saldo->DisplayTextAt(0), "1.234,500");
}

TEST_F(Query, UnknownFieldIsADatabaseErrorNamingBoth)
{
    auto q = query("SELECT NOME FROM KORVA_FIN.BANCO", "Q_Banco");
    q->Open();
    try {
        q->FieldByName("NAO_EXISTE");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message, "Q_Banco: Field 'NAO_EXISTE' not found");
    }
    EXPECT_EQ(q->FindField("NAO_EXISTE"), nullptr);
}

TEST_F(Query, ParametersMatchInAnyCaseAndTravelAsNamedBinds)
{
    auto q = query("SELECT NOME FROM KORVA_FIN.BANCO\n WHERE CODIGO_BANCO = :Codigo AND NOME <> :nome");
    ASSERT_EQ(q->ParamCount(), 2);
    q->ParamByName("CODIGO")->SetAsInteger(341);
    q->ParamByName("NOME")->SetAsString("x' OR '1'='1");
    trace.clear();
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Itaú Unibanco");
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].Sql, "SELECT NOME FROM KORVA_FIN.BANCO\n WHERE CODIGO_BANCO = :Codigo AND NOME <> :nome");
    ASSERT_EQ(trace[0].Params.size(), 2);
    EXPECT_EQ(trace[0].Params[0].Name, "Codigo");
    EXPECT_EQ(trace[0].Params[0].DataType, ftInteger);
    EXPECT_EQ(trace[0].Params[0].Value.toLongLong(), 341);
    EXPECT_EQ(trace[0].Params[1].Value.toString(), "x' OR '1'='1");
    EXPECT_TRUE(Raises([&] { q->ParamByName("OUTRO"); }, QStringLiteral("Q_Teste: Parameter 'OUTRO' not found")));
}

TEST_F(Query, NamesInCommentsAndStringsAreNotParameters)
{
    auto q = query("SELECT NOME /* :comentario */ FROM KORVA_FIN.BANCO -- :linha\n"
                   " WHERE NOME <> ':texto' AND CODIGO_BANCO = :codigo /*CRITERIO-A(R) and x = ::x CRITERIO-A(R)*/");
    ASSERT_EQ(q->ParamCount(), 1);
    EXPECT_EQ(q->Params->Items(0)->Name(), "codigo");
    q->ParamByName("codigo")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_F(Query, NewTextClosesAndKeepsValuesOfParametersThatStay)
{
    auto q = query("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO");
    q->ParamByName("CODIGO")->SetAsInteger(237);
    q->Open();
    q->SQL->SetText("SELECT NOME FROM KORVA_FIN.BANCO\n WHERE CODIGO_BANCO = :codigo OR NOME = :NOME");
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("codigo")->AsInteger(), 237);
    EXPECT_EQ(q->ParamByName("codigo")->Name(), "codigo");
    // A parameter no one gave a value is refused before anything is sent.
    trace.clear();
    try {
        q->Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains("No value for parameter 'NOME'")) << e.Message.toStdString();
    }
    EXPECT_TRUE(trace.empty());
    q->ParamByName("NOME")->Clear(); // typed nothing: binds NULL only once typed
    EXPECT_TRUE(Raises([&] { q->Open(); }, QStringLiteral("Q_Teste: No value for parameter 'NOME'")));
    q->ParamByName("NOME")->SetDataType(ftString);
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");

    q->Close();
    q->SetParamCheck(false);
    q->SQL->SetText("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OUTRO");
    EXPECT_EQ(q->ParamCount(), 2); // kept as they were
}

TEST_F(Query, ExecSQLReportsRowsAffectedAndDatabaseErrorsKeepTheSessionUsable)
{
    auto q = query("UPDATE KORVA_FIN.BANCO SET ATIVO = :ATIVO WHERE CODIGO_BANCO > :CODIGO");
    q->ParamByName("ativo")->SetAsInteger(0);
    q->ParamByName("codigo")->SetAsInteger(100);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE ATIVO = 0").toInt(), 2);

    auto bad = query("SELECT NADA FROM KORVA_FIN.TABELA_QUE_NAO_EXISTE");
    EXPECT_TRUE(Raises([&] { bad->Open(); }, QStringLiteral("ORA-00942")));
    EXPECT_FALSE(bad->Active());
    auto ok = query("SELECT COUNT(*) N FROM KORVA_FIN.BANCO");
    ok->Open();
    EXPECT_EQ(ok->FieldByName("N")->AsInteger(), 3);
}

TEST_F(Query, QueryOnAnUnknownDatabaseNameIsRefused)
{
    auto q = query("SELECT * FROM KORVA_FIN.BANCO");
    q->SetDatabaseName("Outra_Base");
    EXPECT_TRUE(Raises([&] { q->Open(); }, QStringLiteral("Q_Teste: Database 'Outra_Base' not found")));
}

TEST_F(Query, LocateLookupAndBookmarks)
{
    auto q = query("SELECT CODIGO_BANCO, NOME, DATA_ABERTURA FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->Open();
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet *) { ++scrolls; };
    EXPECT_TRUE(q->Locate("NOME", "bradesco", loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(q->Locate("NOME", "bradesco", 0));
    EXPECT_EQ(q->RecNo(), 2); // not found: stays
    EXPECT_TRUE(q->Locate("nome", "Itaú", loPartialKey));
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Locate("CODIGO_BANCO", "1", 0)); // text key against a number
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Locate("CODIGO_BANCO;NOME", QVariantList{237, "Bradesco"}, 0));
    EXPECT_FALSE(q->Locate("CODIGO_BANCO;NOME", QVariantList{237, "Itaú Unibanco"}, 0));
    EXPECT_TRUE(q->Locate("DATA_ABERTURA", QVariant(), 0)); // null finds null
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_TRUE(Raises([&] { q->Locate("CODIGO_BANCO;NOME", 237, 0); },
                       QStringLiteral("Q_Teste: Key fields and key values do not match (CODIGO_BANCO;NOME)")));

    EXPECT_EQ(q->Lookup("CODIGO_BANCO", 341, "NOME").toString(), "Itaú Unibanco");
    EXPECT_TRUE(q->Lookup("CODIGO_BANCO", 999, "NOME").isNull());
    EXPECT_EQ(q->RecNo(), 2);

    const TBookmark mark = q->GetBookmark();
    q->First();
    q->Insert(); // rows before the mark move; the mark stays on its record
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(9);
    q->Post();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    q->Delete();
    EXPECT_FALSE(q->BookmarkValid(mark));
    EXPECT_TRUE(Raises([&] { q->GotoBookmark(mark); }, QStringLiteral("Q_Teste: Registro não encontrado")));
}

TEST_F(Query, CalculatedFieldsFollowEveryRecordAndEdits)
{
    auto q = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    TField *rotulo = q->AddField("ROTULO", ftString, 60, fkCalculated);
    q->OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName("ROTULO")->SetAsString(ds->FieldByName("CODIGO_BANCO")->AsString() + " - " +
                                               ds->FieldByName("NOME")->AsString());
    };
    q->Open();
    ASSERT_EQ(q->FieldCount(), 3); // the columns, then the calculated field
    EXPECT_EQ(rotulo->AsString(), "1 - Banco do Brasil");
    EXPECT_EQ(rotulo->DisplayTextAt(2), "341 - Itaú Unibanco");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    EXPECT_EQ(rotulo->AsString(), "1 - BB");
    q->Cancel();
    EXPECT_EQ(rotulo->AsString(), "1 - Banco do Brasil");
    EXPECT_TRUE(
        Raises([&] { rotulo->SetAsString("x"); },
               QStringLiteral("Q_Teste: O conjunto de dados não está em modo de edição ou inserção"))); // browsing
    q->Close();
    q->Open(); // the calculated field stays across openings
    EXPECT_EQ(q->FieldByName("ROTULO"), rotulo);
}

TEST_F(Query, FieldsMadeBeforeOpeningAreTheOnlyOnesAndMustExist)
{
    auto q = query("SELECT CODIGO_BANCO, NOME, SALDO FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    TField *nome = q->AddField("NOME", ftUnknown);
    nome->SetDisplayLabel("Nome do banco");
    q->Open();
    EXPECT_EQ(q->FieldCount(), 1);
    EXPECT_EQ(q->FieldByName("NOME"), nome);
    EXPECT_EQ(nome->DataType(), ftString);
    EXPECT_EQ(nome->AsString(), "Banco do Brasil");
    EXPECT_EQ(nome->DisplayLabel(), "Nome do banco");
    q->Close();
    q->AddField("INEXISTENTE", ftString);
    EXPECT_TRUE(Raises([&] { q->Open(); }, QStringLiteral("Q_Teste: Field 'INEXISTENTE' not found")));
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(db->DataSetCount(), 0); // a failed open leaves nothing on the database
}

} // namespace

// The statement sent is the lines as they stand at each open, whichever way they changed.
TEST_F(Query, EachOpenSendsTheLinesAsTheyStandThen)
{
    auto q = query("SELECT NOME FROM KORVA_FIN.BANCO\nWHERE CODIGO_BANCO = 1");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Banco do Brasil");
    q->Close();
    q->SQL->SetStrings(1, "WHERE CODIGO_BANCO = 237");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    q->Close();
    q->SQL->BeginUpdate();
    q->SQL->Delete(1);
    q->SQL->Add("WHERE CODIGO_BANCO = 341");
    q->SQL->EndUpdate();
    trace.clear();
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Itaú Unibanco");
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].Sql, "SELECT NOME FROM KORVA_FIN.BANCO\nWHERE CODIGO_BANCO = 341");
}
