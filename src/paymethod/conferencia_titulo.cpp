/*
 * Checks the PIX and boleto fields of a title's payment record and finds which bank description
 * governs that check. ConferenciaDoBanco picks the description by bank and layout; the
 * TConferenciaTitulo methods then read columns through Registro and report through Recusa. Some of
 * them also write: the PIX checks can rewrite TIPO_CONTA and BancoDoCodigo can fill CODIGO_BANCO,
 * although they are const. Codes are mostly compared as numbers, so blanks around them and leading
 * zeros do not count.
 */
#include "paymethod/conferencia_titulo.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/abas_banco.h"
#include "paymethod/chave_pix.h"
#include "platform/data/dbtables.h"

#include <QDate>

#include <algorithm>

// " 045 " gives 45 with Numero true; an empty text or one with a letter gives 0 with Numero false.
// A result of 0 is therefore ambiguous until Numero is looked at.
int CodigoComoNumero(const QString &Codigo, bool &Numero)
{
    const QString c = Codigo.trimmed();
    Numero = !c.isEmpty() && std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); });
    return Numero ? c.toInt() : 0;
}

bool NumeroEm(const QString &Codigo, std::initializer_list<int> Lista)
{
    bool numero = false;
    const int n = CodigoComoNumero(Codigo, numero);
    // Testing numero first keeps a code that is not a number from matching a 0 in the list.
    return numero && std::find(Lista.begin(), Lista.end(), n) != Lista.end();
}

int BancoComoNumero(const TField *F)
{
    bool numero = false;
    // A null field, a blank one and one that is not a number give 0 alike, so 0 stands for no bank
    // number here.
    return F->IsNull() ? 0 : CodigoComoNumero(F->AsString(), numero);
}

int TConferenciaTitulo::BancoFavorecido() const
{
    return BancoComoNumero(Registro("CODIGO_BANCO_FORNECEDOR"));
}

bool TConferenciaTitulo::ModalidadeEm(std::initializer_list<int> Lista) const
{
    return NumeroEm(Modalidade, Lista);
}

bool TConferenciaTitulo::ModalidadeEmTexto(std::initializer_list<const char *> Lista) const
{
    // Unlike ModalidadeEm, the text must match exactly: "1" does not match "01", and blanks count.
    return std::any_of(Lista.begin(), Lista.end(), [this](const char *c) { return Modalidade == QLatin1String(c); });
}

namespace {
// PIX account types are the two-digit codes of the PIX pages.
void TipoContaPix(TField *TipoConta)
{
    const QString t = TipoConta->AsString();
    // "1" becomes "01" and "2" becomes "02"; other values stay, so a second call on the same field
    // changes nothing.
    if (t == u"1" || t == u"2")
        TipoConta->SetAsString(QLatin1Char('0') + t);
}
} // namespace

void TConferenciaTitulo::Pix(const TPixTitulo &P) const
{
    // A modality other than 45 or 47 gets no PIX check.
    if (ModalidadeEm({45}))
        PixChave(P);
    else if (ModalidadeEm({47}))
        PixQrCode(P);
}

void TConferenciaTitulo::PixChave(const TPixTitulo &P) const
{
    TField *tipo = Registro("TIPO_CHAVE");
    TField *chave = Registro("CHAVE_PIX");
    if (!tipo->IsNull() && CampoEmBranco(chave))
        Recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."), mtWarning);
    // With TipoContaAntes the account type is put in its two-digit form ahead of the key checks
    // below; otherwise that waits for the PedeTipoConta branch.
    if (P.TipoContaAntes)
        TipoContaPix(Registro("TIPO_CONTA"));
    if (tipo->AsString() == u"02" && !chave->AsString().contains(QLatin1Char('@')))
        Recusa(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."), mtError);
    if (tipo->AsString() == u"03") {
        const qsizetype n = chave->AsString().trimmed().size();
        if (n != 14 && n != 11)
            Recusa(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."),
                   mtError);
    }
    // The key's own check, as the window's key memo makes it when the key is left.
    if (const TVerificacaoCodigo recusa = ValidaChavePix(tipo->AsString(), chave->AsString()))
        Recusa(recusa->Mensagem, recusa->Tipo);
    // ValidaChavePix lets an empty key and an unknown type pass, so a key without a type is caught
    // here. The account type is demanded under PedeTipoConta alone.
    if (P.PedeTipoConta) {
        TipoContaPix(Registro("TIPO_CONTA"));
        if (CampoEmBranco(tipo) || CampoEmBranco(chave) || CampoEmBranco(Registro("TIPO_CONTA")) ||
            CampoEmBranco(Registro("FINALIDADE_DOC")))
            Recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                  "obrigatórios para a modalidade 45.\nFavor Verificar!"),
                   mtWarning);
    } else if (CampoEmBranco(tipo) || CampoEmBranco(chave) || CampoEmBranco(Registro("FINALIDADE_DOC"))) {
        Recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                              "modalidade 45.\nFavor Verificar!"),
               mtWarning);
    }
}

void TConferenciaTitulo::PixQrCode(const TPixTitulo &P) const
{
    // Rewritten here whatever P says, unlike in PixChave, where it depends on the two flags.
    TipoContaPix(Registro("TIPO_CONTA"));
    const bool qrcode = !CampoEmBranco(Registro("PIX_QRCODE"));
    const bool servico = !CampoEmBranco(Registro("FINALIDADE_DOC"));
    if (P.PedeTipoConta) {
        if (!qrcode || CampoEmBranco(Registro("TIPO_CONTA")) || !servico)
            Recusa(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                  "modalidade 47.\nFavor Verificar!"),
                   mtWarning);
    } else if (!qrcode || !servico) {
        Recusa(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\n"
                              "Favor Verificar!"),
               mtWarning);
    }
}

void TConferenciaTitulo::BancoDoCodigo() const
{
    // A bank already recorded is kept. The number is written without leading zeros.
    if (Registro("CODIGO_BANCO")->IsNull())
        Registro("CODIGO_BANCO")->SetAsString(QString::number(Pagador));
}

void TConferenciaTitulo::ExigeBoleto() const
{
    // Presence is all that is asked of the bar code here; its digits are not checked.
    if (CampoEmBranco(Registro("CODIGO_BARRA_BOLETO")))
        Recusa(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."),
               mtError);
    // Each column travels with its own message, and the due date is tested before the payment
    // date.
    for (const auto &[coluna, texto] :
         {std::pair{"DATA_VENCIMENTO_BOLETO",
                    "Atenção! É obrigatório o preenchimento da data vencimento Por favor "
                    "verique."},
          std::pair{"DATA_PAGAMENTO_BOLETO",
                    "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."}}) {
        TField *f = Registro(coluna);
        // A zero date is the day the calendar starts from.
        if (f->IsNull() || f->AsDateTime().date() == QDate(1899, 12, 30))
            Recusa(QString::fromUtf8(texto), mtError);
    }
}

const TConfereTitulo *ConferenciaDoBanco(int Banco, const QString &Leiaute)
{
    // The first tab that fits wins, so the order of AbasBanco decides when several would.
    for (const TAbaBanco &a : AbasBanco()) {
        const std::vector<int> &bancos = a.ConfereTitulo.Bancos;
        // A tab's list of banks replaces its own Banco instead of adding to it: a tab of bank 1
        // that lists 2 and 3 does not serve bank 1.
        const bool confere =
            bancos.empty() ? a.Banco == Banco : std::find(bancos.begin(), bancos.end(), Banco) != bancos.end();
        // The pointer leads into the tab's entry, not to a copy, so the caller does not own it;
        // nullptr means that no tab serves this bank and layout.
        if (confere && LeiauteServe(a.Leiaute, Leiaute))
            return &a.ConfereTitulo;
    }
    return nullptr;
}
