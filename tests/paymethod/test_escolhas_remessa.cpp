// Every modality a bank tab lets the user choose is one that bank's remittance file writes:
// the window's own lists against the bank registry's writer of that bank and layout, and the
// database-listed banks' codes (the demo's) likewise.
#include "payables/modalidades_fixture.h"

#include "payfiles/remessa_registro.h"
#include "paymethod/abas_banco.h"

namespace {

// The layout a bank's tab is for (Bradesco's two tabs by theirs; the rest as their bank
// records say in the demo).
QString LeiauteDaAba(const TAbaBanco &Aba, const QString &LeiauteDoBanco)
{
    switch (Aba.Leiaute) {
    case TLeiauteAba::Cnab240: return QStringLiteral("CNAB 240");
    case TLeiauteAba::OutroLeiaute: return QStringLiteral("CNAB 500");
    case TLeiauteAba::Qualquer: break;
    }
    return LeiauteDoBanco;
}

class EscolhasRemessa : public ModalidadesFixture {
protected:
    QString LeiauteDoBanco(int Banco)
    {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(Banco));
        return r.Rows.isEmpty() ? QString() : r.Rows.first().value(0).toString();
    }
};

TEST_F(EscolhasRemessa, EveryChoiceOfABankTabIsOneItsFileWrites)
{
    // The database-listed banks' codes, as the demo lists them.
    for (const TAbaBanco &aba : AbasBanco()) {
        const QString leiaute = LeiauteDaAba(aba, LeiauteDoBanco(aba.Banco));
        SCOPED_TRACE(aba.Nome);
        ASSERT_NE(RemessaDoBanco(aba.Banco, leiaute), nullptr)
            << "no remittance file writes bank " << aba.Banco << " " << leiaute.toStdString();
        QStringList oferecidas;
        for (const TOpcaoModalidade &o : aba.Modalidades)
            if (*o.Codigo)
                oferecidas << QString::fromLatin1(o.Codigo);
        if (aba.Modalidades.empty()) {
            const SqlResult r =
                Fora->Execute(QStringLiteral("SELECT MODALIDADE_PAGAMENTO FROM KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO "
                                             "WHERE CODIGO_BANCO = %1")
                                  .arg(aba.Banco));
            for (const auto &l : r.Rows)
                oferecidas << l.value(0).toString();
        }
        for (const QString &m : oferecidas) {
            EXPECT_FALSE(RegistrosDaModalidadeRemessa(aba.Banco, leiaute, m).isEmpty())
                << aba.Nome << " offers " << m.toStdString() << ", which the " << leiaute.toStdString()
                << " file of bank " << aba.Banco << " does not write";
        }
    }
}

// The Bradesco CNAB 240 list in its combo's order and texts (a tab after most), without the
// entries its file cannot carry (statements, registrations, deposits, taxes it has no
// segment for).
TEST(EscolhasBradescoCnab240, OffersTheEntriesItsFileWrites)
{
    QStringList textos, codigos;
    for (const TOpcaoModalidade &o : AbaDoBanco(237, QStringLiteral("CNAB 240"))->Modalidades) {
        textos << QString::fromUtf8(o.Texto);
        codigos << QString::fromLatin1(o.Codigo);
    }
    EXPECT_EQ(codigos,
              QStringList({"02", "01", "03", "30", "11", "31", "47", "45", "43", "41", "44", "16", "18", "21", "23",
                           "22", "24", "17"}));
    EXPECT_EQ(textos.mid(0, 4),
              QStringList({QStringLiteral("Cheque Pagamento / Administrativo\t"),
                           QStringLiteral("Crédito em Conta Corrente\t"), QStringLiteral("DOC/TED\t"),
                           QStringLiteral("Liquidação de Títulos do Próprio Banco")}));
    EXPECT_EQ(textos.value(8), QStringLiteral("TED - Mesma Titularidade \t"));
    EXPECT_EQ(textos.value(7), QStringLiteral("Pix Transferência"));
}

} // namespace
