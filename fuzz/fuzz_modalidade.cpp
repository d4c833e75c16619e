// libFuzzer target of what the payment-method window takes from outside: boleto bar codes
// and typed lines, collection codes and their blocks, PIX keys as typed and as left, the
// serial reader's stream framed into packets and routed to a bank's entry, and a code cut
// into the record by a bar-code layout (positions and sizes as the layout table keeps
// them) and shown back in the field grid. No crash, no sanitizer report, and what the
// window relies on: an accepted entry is one of the form's length in digits whose check
// digits agree, a refusal leaves nothing behind.
#include "core/u_funcoes.h"
#include "paymethod/chave_pix.h"
#include "paymethod/codigo_barras.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/tdatabase.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/serial/comport.h"

#include <QDate>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Confere(bool Condicao)
{
    if (!Condicao)
        std::abort();
}

bool Digitos(const QString &Texto, qsizetype Tamanho)
{
    return Texto.size() == Tamanho && SomenteDigitos(Texto);
}

// The banks whose pages take a code, and some that have none.
const int kBancos[] = {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756, 0, 104, 999};

void Boleto(const QString &Texto)
{
    Confere(LinhaDigitavelParaCodBarra(Texto).size() <= Texto.size());
    if (Texto.size() >= 47)
        Confere(LinhaDigitavelParaCodBarra(Texto).size() == 44);
    for (int layout : {LayoutCodigoBarra, LayoutLinhaDigitavel}) {
        const bool aceito = !VerificaCodigoBoleto(Texto, layout);
        if (aceito)
            Confere(Digitos(Texto, layout == LayoutLinhaDigitavel ? 47 : 44));
        if (aceito && layout == LayoutCodigoBarra)
            Confere(ValidaCodBarBoleto(Texto));
        QString codBar = QStringLiteral("antes");
        if (!CodBarBoletoDaEntrada(Texto, layout, codBar)) {
            Confere(aceito && Digitos(codBar, 44) && ValidaCodBarBoleto(codBar));
            if (layout == LayoutLinhaDigitavel)
                Confere(codBar == LinhaDigitavelParaCodBarra(Texto));
        } else {
            Confere(codBar == QLatin1String("antes"));
        }
    }
}

void Arrecadacao(const QString &Texto, const QDate &Emissao)
{
    const int modulo = ModuloArrecadacao(Texto);
    Confere(modulo == 10 || modulo == 11);
    TCodBarFEBRABAN dados;
    dados.Valor = 1;
    if (DecompoeCodBarArrecadacao(Texto, dados, Emissao)) {
        Confere(dados.codigoBarra.isEmpty() && dados.LinhaDigitavel().isEmpty() && dados.Valor == 0 &&
                dados.DataVencimento.isNull());
    } else {
        Confere(dados.codigoBarra == Texto && Digitos(Texto, 44));
        const QString blocos[] = {dados.linhaDigitavelBloco1, dados.linhaDigitavelBloco2, dados.linhaDigitavelBloco3,
                                  dados.linhaDigitavelBloco4};
        for (const QString &b : blocos) {
            Confere(Digitos(b, 12));
            Confere(!VerificaBlocoArrecadacao(b, blocos[0]));
        }
        Confere(CodBarDosBlocos(blocos[0], blocos[1], blocos[2], blocos[3]) == Texto);
        Confere(dados.Valor >= 0 && dados.Valor < 1e9);
        Confere(dados.DataVencimento.isValid() == DataValidaCodBarArrecadacao(Texto, Emissao));
    }
    // A block of the typed line as it is left, against the text as block 1.
    const std::optional<TRecusaBloco> bloco = VerificaBlocoArrecadacao(Texto.left(12), Texto);
    if (!bloco)
        Confere(Digitos(Texto.left(12), 12) && Texto.size() >= 12);
    const QString junto = CodBarDosBlocos(Texto, Texto.mid(12), Texto.mid(24), Texto.mid(36));
    Confere(junto.size() <= 44);
}

void ChavePix(const QString &Texto, int Item, char16_t Tecla)
{
    const QString tipo = TipoChavePixDoItem(Item);
    Confere(Item < 0 ? tipo.isEmpty() : tipo.size() >= 2);
    const int maximo = TamanhoMaximoChavePix(tipo);
    Confere(maximo == 14 || maximo == 40 || maximo == 77);
    QString texto = Texto;
    char16_t tecla = Tecla;
    if (FiltraTeclaChavePix(tipo, texto, tecla))
        Confere(texto == QStringLiteral("+55") + Texto && tipo == TipoChaveTelefone);
    else
        Confere(texto == Texto);
    Confere(tecla == Tecla || tecla == 0);
    if (!ValidaChavePix(tipo, Texto) && !Texto.trimmed().isEmpty()) {
        const QString chave = Texto.trimmed();
        if (tipo == TipoChaveTelefone)
            Confere(chave.startsWith(QLatin1String("+55")) && chave.size() >= 13 && chave.size() <= 14);
        else if (tipo == TipoChaveCpfCnpj)
            Confere(Digitos(chave, 11) || Digitos(chave, 14));
        else if (tipo == TipoChaveEmail)
            Confere(chave.contains(QLatin1Char('@')));
        else if (tipo == TipoChaveAleatoria)
            Confere(chave.size() == 36);
    }
}

// The reader's stream in pieces of Passo characters, framed as the window frames it (one
// code a line, CR LF), each code routed to the entry of the record's bank and checked as
// that entry checks it when Enter comes.
void Leitor(const QString &Fluxo, int Passo, int Banco, const QString &Modalidade)
{
    TComDataPacket pacote;
    pacote.StartString.clear();
    pacote.StopString = QStringLiteral("\r\n");
    qsizetype lidos = 0;
    for (qsizetype i = 0; i < Fluxo.size(); i += Passo) {
        const QString pedaco = Fluxo.mid(i, Passo);
        for (const QString &p : pacote.Take(pedaco)) {
            Confere(!p.contains(QLatin1String("\r\n")));
            lidos += p.size() + 2;
            const QString codigo = TiraControles(p);
            Confere(codigo.size() <= p.size());
            for (const QString &leiaute : {QStringLiteral("CNAB 240"), QStringLiteral("CNAB 500")}) {
                const QString entrada = EntradaLeitorCodBar(Banco, leiaute, Modalidade);
                if (entrada.isEmpty())
                    continue;
                if (Modalidade == QLatin1String("11")) {
                    TCodBarFEBRABAN dados;
                    DecompoeCodBarArrecadacao(codigo, dados, QDate(2026, 12, 1));
                } else {
                    VerificaCodigoBoleto(codigo, LayoutCodigoBarra);
                }
            }
        }
        Confere(pacote.Pending() <= pacote.MaxBufferSize + 1);
    }
    Confere(lidos <= Fluxo.size());
    pacote.ResetBuffer();
    Confere(pacote.Pending() == 0);
}


// The layout table and a payment-method record on a database of their own, the columns
// as the schema declares them; the record is being inserted with cached updates, as the
// window edits it, so nothing is written.
struct BaseLayout {
    QTemporaryDir Pasta;
    std::shared_ptr<OracleSqliteConnection> Sessao;
    TDatabase Banco;
    std::unique_ptr<TQuery> Registro;
    std::unique_ptr<TGradeCamposBoleto> Grade = std::make_unique<TGradeCamposBoleto>();

    BaseLayout()
    {
        Sessao = OpenOracleSqlite(Pasta.filePath(QStringLiteral("layout.db")));
        Sessao->ExecuteScript(QStringLiteral(
            "CREATE TABLE KORVA_FIN.V_CONFIG_BOLETO (ID_TIPO_CODBAR NUMBER(10), ORDEM NUMBER(3), "
            "DESCRICAO VARCHAR2(60), NOME_CAMPO VARCHAR2(30), POSICAO NUMBER(3), TAMANHO NUMBER(3), TIPO NUMBER(1));\n"
            "CREATE TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TIPO_CODBAR NUMBER(10), "
            "CODIGO_BANCO_FORNECEDOR VARCHAR2(3), MOEDA VARCHAR2(1), DIGITO_CODIGO_BARRA VARCHAR2(1), "
            "FATOR_VENCIMENTO VARCHAR2(4), VALOR_DOCUMENTO NUMBER(15,2), CAMPO_LIVRE VARCHAR2(25), "
            "DATA_VENCIMENTO_BOLETO DATE);\n"));
        Sessao->Commit();
        Banco.SetDatabaseName(QStringLiteral("Data_Base"));
        Banco.SetHandle(Sessao.get());
        Registro = std::make_unique<TQuery>();
        Registro->SetDatabaseName(QStringLiteral("Data_Base"));
        Registro->SQL->SetText(QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0"));
        Registro->SetCachedUpdates(true);
        Registro->Open();
        Registro->Insert();
    }
};

const char *const kColunasLayout[] = {"CODIGO_BANCO_FORNECEDOR", "MOEDA",           "DIGITO_CODIGO_BARRA",
                                      "FATOR_VENCIMENTO",        "VALOR_DOCUMENTO", "CAMPO_LIVRE",
                                      "DATA_VENCIMENTO_BOLETO"};

QVector<QVariant> Valores(TDataSet *Registro)
{
    QVector<QVariant> v;
    for (int i = 0; i < Registro->FieldCount(); ++i)
        v << Registro->Fields->Fields(i)->Value();
    return v;
}

// Up to four fields from the bytes (column, position and size in the table's -999..999),
// the record filled as a previous code left it, the code cut and the grid built and
// written back.
void Corte(const QString &Codigo, const std::uint8_t *Bytes, std::size_t Tamanho)
{
    static BaseLayout *base = new BaseLayout; // lives for the process, as the window's session
    TQuery *r = base->Registro.get();
    const int tipo = Tamanho > 0 ? Bytes[0] & 1 : 0;
    const std::size_t campos = Tamanho > 0 ? (Bytes[0] >> 1) % 5 : 0;
    base->Sessao->Execute(QStringLiteral("DELETE FROM KORVA_FIN.V_CONFIG_BOLETO"));
    for (std::size_t k = 0; k < campos && 1 + 5 * (k + 1) <= Tamanho; ++k) {
        const std::uint8_t *b = Bytes + 1 + 5 * k;
        const int posicao = int(std::int16_t(b[1] | (b[2] << 8))) % 1000;
        const int tamanho = int(std::int16_t(b[3] | (b[4] << 8))) % 1000;
        base->Sessao->Execute(
            QStringLiteral("INSERT INTO KORVA_FIN.V_CONFIG_BOLETO (ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, "
                           "POSICAO, TAMANHO, TIPO) VALUES (7, :o, 'Campo', :n, :p, :t, :k)"),
            {{QStringLiteral("o"), ftInteger, int(k)},
             {QStringLiteral("n"), ftString, QString::fromLatin1(kColunasLayout[b[0] % 7])},
             {QStringLiteral("p"), ftInteger, posicao},
             {QStringLiteral("t"), ftInteger, tamanho},
             {QStringLiteral("k"), ftInteger, tipo}});
    }
    base->Sessao->Commit(); // the layout as a saved one; the file's journal stays small
    r->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsInteger(7);
    r->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->SetAsString(QStringLiteral("237"));
    r->FieldByName(QStringLiteral("CAMPO_LIVRE"))->SetAsString(QStringLiteral("antes"));
    r->FieldByName(QStringLiteral("VALOR_DOCUMENTO"))->SetAsFloat(55.5);
    r->FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO"))->Clear();
    const QVector<QVariant> antes = Valores(r);
    try {
        if (CortaCodigoBoleto(r, Codigo, tipo))
            Confere(Valores(r) == antes);
    } catch (const EConvertError &) {
        Confere(Valores(r) == antes); // a piece a column cannot take: all put back
    } catch (const EDatabaseError &) {
        Confere(Valores(r) == antes);
    }
    MontaGradeCamposBoleto(base->Grade.get(), r, tipo);
    if (base->Grade->Active())
        Confere(base->Grade->RecordCount() <= int(campos));
    try {
        SetaValorCampoBoleto(base->Grade.get(), r, true);
    } catch (const EConvertError &) {
    } catch (const EDatabaseError &) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Dados, std::size_t Tamanho)
{
    if (Tamanho < 3)
        return 0;
    // Three bytes choose: the PIX item (negatives included) and the key pressed, the
    // reader's piece size, the bank and the modality; the rest is the text.
    const int item = int(std::int8_t(Dados[0])) % 8;
    const char16_t tecla = char16_t(Dados[1]);
    const int passo = 1 + Dados[1] % 64;
    const int banco = kBancos[Dados[2] % (sizeof kBancos / sizeof kBancos[0])];
    const QString modalidade = (Dados[2] & 0x80) ? QStringLiteral("11") : QStringLiteral("31");
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(Dados + 3), qsizetype(Tamanho - 3));
    const QDate emissao = (Dados[0] & 1) ? QDate(2026, 12, 1) : QDate();

    Boleto(texto);
    Arrecadacao(texto, emissao);
    ChavePix(texto, item, tecla);
    Leitor(texto, passo, banco, modalidade);
    // The layout from the text's own bytes.
    Corte(texto, Dados + 3, Tamanho - 3);
    return 0;
}
