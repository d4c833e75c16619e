// The bar-code field grid on the host database: a boleto cut into the payment-method
// record by the bank's layouts (the demo's Banco do Brasil type 1, both entry forms),
// pieces of one column joined, the value in reais as a number, short, long and lettered
// codes refused with the record untouched, the grid built from the record and written
// back to it.
//
// The code is the Banco do Brasil example of its boleto manual (see
// test_codigo_barras.cpp): 001 9 3 3737 0000000100 0500940144816060680935031, typed line
// 00190500954014481606906809350314337370000000100.
#include "core/session/core_session.h"
#include "registro_modalidade.h"

#include "paymethod/grade_campos_boleto.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"

namespace {

const QString CodBar = QStringLiteral("00193373700000001000500940144816060680935031");
const QString Linha = QStringLiteral("00190500954014481606906809350314337370000000100");

class GradeCampos : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        Registro = NovoRegistroModalidade();
        Campo("ID_TIPO_CODBAR")->SetAsInteger(1);
    }
    void TearDown() override
    {
        Grade.reset();
        Registro.reset();
        Synced::TearDown();
    }
    TField *Campo(const char *Nome) const { return Registro->FieldByName(QString::fromLatin1(Nome)); }
    // A layout of our own, type 9001 of bank 1: (column, position, size) in order.
    void Layout(int Tipo, std::initializer_list<std::tuple<const char *, int, int>> Campos)
    {
        Exec(QStringLiteral("INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
                            "CODIGO_BARRA_PADRAO) VALUES (9001, 1, 'Teste', 0)"));
        int ordem = 0;
        for (const auto &[nome, posicao, tamanho] : Campos) {
            ++ordem;
            Exec(QStringLiteral("INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, "
                                "CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES "
                                "(:s, 9001, 1, :o, :d, :n, :p, :t, :k)"),
                 {{QStringLiteral("s"), ftInteger, 990000 + ordem},
                  {QStringLiteral("o"), ftInteger, ordem},
                  {QStringLiteral("d"), ftString, QStringLiteral("Campo %1").arg(ordem)},
                  {QStringLiteral("n"), ftString, QString::fromLatin1(nome)},
                  {QStringLiteral("p"), ftInteger, posicao},
                  {QStringLiteral("t"), ftInteger, tamanho},
                  {QStringLiteral("k"), ftInteger, Tipo}});
        }
        Campo("ID_TIPO_CODBAR")->SetAsInteger(9001);
    }
    // The grid's rows as "description=value".
    QStringList Linhas()
    {
        QStringList l;
        if (!Grade->Active())
            return l;
        for (Grade->First(); !Grade->Eof(); Grade->Next())
            l << Grade->FieldByName(QStringLiteral("DESCRICAO_CAMPO"))->AsString() + QLatin1Char('=') +
                    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
        return l;
    }
    // The columns a Banco do Brasil layout fills, before anything was cut.
    void PreencheAntes()
    {
        Campo("CODIGO_BANCO_FORNECEDOR")->SetAsString(QStringLiteral("237"));
        Campo("CAMPO_LIVRE")->SetAsString(QStringLiteral("antes"));
        Campo("VALOR_DOCUMENTO")->SetAsFloat(55.5);
    }
    void EsperaIntocado()
    {
        EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR")->AsString(), QStringLiteral("237"));
        EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("antes"));
        EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 55.5);
        EXPECT_TRUE(Campo("FATOR_VENCIMENTO")->IsNull());
    }

    std::unique_ptr<TQuery> Registro;
    std::unique_ptr<TGradeCamposBoleto> Grade = std::make_unique<TGradeCamposBoleto>();
};

TEST_F(GradeCampos, BarCodeIsCutIntoTheRecordByTheBanksLayout)
{
    PreencheAntes();
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), CodBar, LayoutCodigoBarra));
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR")->AsString(), QStringLiteral("001"));
    EXPECT_EQ(Campo("MOEDA")->AsString(), QStringLiteral("9"));
    EXPECT_EQ(Campo("DIGITO_CODIGO_BARRA")->AsString(), QStringLiteral("3"));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));
    EXPECT_EQ(Campo("VALOR_DOCUMENTO")->Value().typeId(), QMetaType::Double); // a number, not text
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 1.00);
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816060680935031"));
}

TEST_F(GradeCampos, TypedLineIsCutWithTheFreeFieldJoinedFromItsThreePieces)
{
    PreencheAntes();
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), Linha, LayoutLinhaDigitavel));
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR")->AsString(), QStringLiteral("001"));
    // 05009 + 4014481606 + 0680935031: the bar code's own free field.
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816060680935031"));
    EXPECT_EQ(Campo("DIGITO_CODIGO_BARRA")->AsString(), QStringLiteral("3"));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 1.00);
}

TEST_F(GradeCampos, RepeatedColumnsAreJoinedAndTheValueIsReaisFromCents)
{
    Layout(0, {{"NOSSO_NUMERO", 20, 5}, {"NOSSO_NUMERO", 30, 3}, {"VALOR_DOCUMENTO", 34, 10}});
    const QString codigo = QStringLiteral("1234567890123456789ABCDE");
    // Letters are refused before anything is cut...
    EXPECT_TRUE(CortaCodigoBoleto(Registro.get(), codigo, LayoutCodigoBarra));
    // ... so the pieces are digits: 20-24 "05009", 30-32 "816", 34-43 "0000012345".
    const QString cod = QStringLiteral("00193373700000001000500940144816000000123450");
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), cod, LayoutCodigoBarra));
    EXPECT_EQ(Campo("NOSSO_NUMERO")->AsString(), cod.mid(19, 5) + cod.mid(29, 3));
    EXPECT_EQ(Campo("NOSSO_NUMERO")->AsString(), QStringLiteral("05009816"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 123.45);
}

TEST_F(GradeCampos, ShortLongAndLetteredCodesAreRefusedAndTheRecordIsUntouched)
{
    PreencheAntes();
    const struct {
        const char *caso;
        QString codigo;
        int layout;
        QString mensagem;
    } casos[] = {
        {"a bar code against the typed-line layout", CodBar, LayoutLinhaDigitavel,
         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                        "banco!\rExistem campos parametrizados que vão até a posição 47 e o código de barras "
                        "informado possui apenas 44 posições.")},
        {"a short bar code", CodBar.left(30), LayoutCodigoBarra,
         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                        "banco!\rExistem campos parametrizados que vão até a posição 44 e o código de barras "
                        "informado possui apenas 30 posições.")},
        {"a typed line against the bar-code layout", Linha, LayoutCodigoBarra,
         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {"a long typed line", Linha + QStringLiteral("0"), LayoutLinhaDigitavel,
         QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
        {"a letter in the value", QString(CodBar).replace(12, 1, QLatin1Char('O')), LayoutCodigoBarra,
         QStringLiteral("Atenção! O Código de Barra deve conter somente números!")},
        {"a blank in a typed line", QString(Linha).replace(20, 1, QLatin1Char(' ')), LayoutLinhaDigitavel,
         QStringLiteral("Atenção! A Linha Digitável deve conter somente números!")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const TVerificacaoCodigo v = CortaCodigoBoleto(Registro.get(), c.codigo, c.layout);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Mensagem, c.mensagem);
        EXPECT_EQ(v->Tipo, mtError);
        EsperaIntocado();
    }
}

TEST_F(GradeCampos, NothingIsCutWithoutACodeOrALayout)
{
    PreencheAntes();
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), QString(), LayoutCodigoBarra));
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), QStringLiteral("!"), LayoutCodigoBarra));
    Campo("ID_TIPO_CODBAR")->Clear();
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), CodBar, LayoutCodigoBarra));
    // Type 9001 has only a bar-code layout: the typed line finds none.
    Layout(0, {{"NOSSO_NUMERO", 20, 5}});
    EXPECT_FALSE(CortaCodigoBoleto(Registro.get(), Linha, LayoutLinhaDigitavel));
    EsperaIntocado();
    MontaGradeCamposBoleto(Grade.get(), Registro.get(), LayoutLinhaDigitavel);
    EXPECT_FALSE(Grade->Active());
    Campo("ID_TIPO_CODBAR")->Clear();
    MontaGradeCamposBoleto(Grade.get(), Registro.get(), LayoutCodigoBarra);
    EXPECT_FALSE(Grade->Active());
}

TEST_F(GradeCampos, GridShowsTheRecordAndWritesEditedValuesBack)
{
    ASSERT_FALSE(CortaCodigoBoleto(Registro.get(), CodBar, LayoutCodigoBarra));
    Campo("MOEDA")->Clear();
    MontaGradeCamposBoleto(Grade.get(), Registro.get(), LayoutCodigoBarra);
    ASSERT_TRUE(Grade->Active());
    // One row per field in the layout's order; the amount as 1.234,56 in the workstation's
    // format, an empty column as one blank.
    EXPECT_EQ(Linhas(),
              (QStringList{QStringLiteral("Banco=001"), QStringLiteral("Moeda= "),
                           QStringLiteral("Dígito verificador=3"), QStringLiteral("Fator de vencimento=3737"),
                           QStringLiteral("Valor=") + FormatFloat(QStringLiteral(",0.00"), 1.0),
                           QStringLiteral("Campo livre=0500940144816060680935031")}));
    // A row cannot be added.
    EXPECT_THROW(Grade->Append(), EAbort);

    // Edited in the grid, written back for the current row only...
    ASSERT_TRUE(Grade->Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("FATOR_VENCIMENTO")));
    Grade->Edit();
    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("3738"));
    Grade->Post();
    ASSERT_TRUE(Grade->Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("CAMPO_LIVRE")));
    Grade->Edit();
    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("outro"));
    Grade->Post();
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), false));
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("outro"));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));
    // ... or for every row; the blank of an empty column stays empty.
    ASSERT_TRUE(Grade->Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_DOCUMENTO")));
    Grade->Edit();
    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(FormatFloat(QStringLiteral("0.##"), 12.5));
    Grade->Post();
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3738"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 12.5);
    EXPECT_TRUE(Campo("MOEDA")->IsNull());
    // Typed back to the value the grid was built with, that value goes back too.
    ASSERT_TRUE(Grade->Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("FATOR_VENCIMENTO")));
    Grade->Edit();
    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("3737"));
    Grade->Post();
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));

    // A row left as the grid showed it puts nothing back: the currency typed elsewhere
    // after the grid was built stays when every row is written.
    Campo("MOEDA")->SetAsString(QStringLiteral("9"));
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_EQ(Campo("MOEDA")->AsString(), QStringLiteral("9"));

    // An amount the column cannot take is refused, the record keeping its value.
    ASSERT_TRUE(Grade->Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_DOCUMENTO")));
    Grade->Edit();
    Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("doze"));
    Grade->Post();
    const TVerificacaoCodigo v = SetaValorCampoBoleto(Grade.get(), Registro.get(), false);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Mensagem, QStringLiteral("Atenção! O valor \"doze\" não é válido para o campo Valor!"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 12.5);

    // A record no longer being edited is not written.
    Registro->Post();
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 12.5);
}

// The typed line fills the free field in three pieces: each of its rows shows its own
// piece, and a piece corrected in the grid takes its own place in the column, whether
// one row or every row is written; the record reopened shows the pieces again.
TEST_F(GradeCampos, EachPieceOfTheFreeFieldShowsAndTakesItsOwnPlace)
{
    ASSERT_FALSE(CortaCodigoBoleto(Registro.get(), Linha, LayoutLinhaDigitavel));
    MontaGradeCamposBoleto(Grade.get(), Registro.get(), LayoutLinhaDigitavel);
    ASSERT_TRUE(Grade->Active());
    const QStringList linhas = Linhas();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Campo livre 1=05009"))) << linhas.join(u'|').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Campo livre 2=4014481606"))) << linhas.join(u'|').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Campo livre 3=0680935031"))) << linhas.join(u'|').toStdString();
    // A column only one row fills still shows whole.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Fator de vencimento=3737"))) << linhas.join(u'|').toStdString();

    const auto corrige = [&](const char *Descricao, const char *Valor) {
        ASSERT_TRUE(Grade->Locate(QStringLiteral("DESCRICAO_CAMPO"), QString::fromUtf8(Descricao)));
        Grade->Edit();
        Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QString::fromLatin1(Valor));
        Grade->Post();
    };
    corrige("Campo livre 2", "4014481699");
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), false));
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816990680935031"));
    // Every row written at the save: the last piece corrected, the others as they stand.
    corrige("Campo livre 3", "0680935000");
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816990680935000"));
    // Built again from the record: each row its piece of what was saved.
    MontaGradeCamposBoleto(Grade.get(), Registro.get(), LayoutLinhaDigitavel);
    const QStringList depois = Linhas();
    EXPECT_TRUE(depois.contains(QStringLiteral("Campo livre 1=05009"))) << depois.join(u'|').toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("Campo livre 2=4014481699"))) << depois.join(u'|').toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("Campo livre 3=0680935000"))) << depois.join(u'|').toStdString();
    // A piece typed short or emptied leaves the others in their places; all of them
    // emptied, the column.
    corrige("Campo livre 2", "40144");
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), false));
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144     0680935000"));
    corrige("Campo livre 1", " ");
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), false));
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("     40144     0680935000"));
    corrige("Campo livre 2", " ");
    corrige("Campo livre 3", " ");
    EXPECT_FALSE(SetaValorCampoBoleto(Grade.get(), Registro.get(), true));
    EXPECT_TRUE(Campo("CAMPO_LIVRE")->IsNull());
}

TEST_F(GradeCampos, EachBankHasItsBoletoEntry)
{
    EXPECT_EQ(EntradaBoletoDoBanco(1, QString()).Edit, QStringLiteral("edtCodBarBB"));
    EXPECT_EQ(EntradaBoletoDoBanco(1, QString()).Grupo, QStringLiteral("rgTipoLayoutBB"));
    EXPECT_EQ(EntradaBoletoDoBanco(237, QStringLiteral("CNAB 240")).Edit, QStringLiteral("edtCodBarBradesco"));
    EXPECT_EQ(EntradaBoletoDoBanco(237, QStringLiteral("CNAB 240")).Grupo, QStringLiteral("rgTipoLayoutBradesco"));
    EXPECT_EQ(EntradaBoletoDoBanco(237, QStringLiteral("CNAB 500")).Edit, QStringLiteral("ed_Codigo_Barra"));
    EXPECT_EQ(EntradaBoletoDoBanco(237, QString()).Grupo, QStringLiteral("rg_Linha_Barra"));
    EXPECT_EQ(EntradaBoletoDoBanco(756, QString()).Grupo, QStringLiteral("RdGTipoLayoutSicoob"));
    EXPECT_EQ(EntradaBoletoDoBanco(104, QString()).Edit, QString());
    EXPECT_EQ(EntradaBoletoDoBanco(104, QString()).Grupo, QString());
}

} // namespace
