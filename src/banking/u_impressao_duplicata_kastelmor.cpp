#include "banking/u_impressao_duplicata_kastelmor.h"

#include "banking/duplicatas.h"
#include "korvafin/exports.h"
#include "korvafin/host_nota_faturada.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/text/extenso.h"

#include <QFileInfo>

namespace {

void AbreDuplicatas(TF_Nota_Faturada *F, const QString &Base)
{
    TQuery *q = F->Q_Impressao_Duplicata;
    q->Close();
    q->SQL->SetText(Base);
    q->SQL->Add(
        QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "));
    q->SQL->Add(QStringLiteral("order by nf.nota_saida"));
    q->Open();
}

// With no duplicata of the listed invoices, those of the current invoice's shipping list
// are tried once; the window's own text is left as it was for its later runs.
void AbreDuplicatasOuRomaneio(TF_Nota_Faturada *F)
{
    AbreDuplicatas(F, F->SQL_Duplicata);
    if (!F->Q_Impressao_Duplicata->IsEmpty() || !F->Q_Nota_Faturada->Active() || F->Q_Nota_Faturada->IsEmpty())
        return;
    TQuery *n = F->Q_Quantidade_Romaneio;
    n->Close();
    n->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(F->Q_Nota_Faturada->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    n->Open();
    const double quantidade = n->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    n->Close();
    if (quantidade > 0)
        AbreDuplicatas(F, F->Q_Duplicata_Romaneio->SQL->Text());
}

TDuplicataKastelmor Duplicata(TQuery *q)
{
    const auto c = [q](const char *nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    TDuplicataKastelmor d;
    d.DataEmissao = c("data_emissao")->AsDateTime().date();
    d.NotaSaida = qint64(c("nota_saida")->AsFloat());
    d.Valor = c("valor")->AsFloat();
    d.NumeroTitulo = c("numero_titulo")->AsString();
    d.DataVencimento = c("data_vencimento")->AsDateTime().date();
    d.RazaoSocial = c("razao_social")->AsString();
    d.Endereco = c("endereco")->AsString();
    d.Descricao = c("descricao")->AsString();
    d.Uf = c("uf")->AsString();
    d.Cep = c("cep")->AsString();
    d.Cgc = c("cgc")->AsString();
    d.InscricaoEstadual = c("inscricao_estadual")->AsString();
    return d;
}

} // namespace

void ImpressaoDuplicataKastelmor(TF_Nota_Faturada *&F)
{
    if (!F)
        throw Exception(QStringLiteral("Duplicatas: janela da nota não informada."));
    F->Arquivo_Duplicata = QFileInfo(QStringLiteral("Dup.txt")).absoluteFilePath();
    AbreDuplicatasOuRomaneio(F);

    TQuery *q = F->Q_Impressao_Duplicata;
    QList<QStringList> duplicatas;
    QList<double> titulos;
    for (q->First(); !q->Eof(); q->Next()) {
        duplicatas << LinhasDuplicataKastelmor(Duplicata(q), *F->Extenso1);
        F->Extenso = F->Extenso1->Text();
        F->Extenso_Linha1 = duplicatas.last()[24].mid(47);
        F->Extenso_Linha2 = duplicatas.last()[25].mid(47);
        F->Extenso_Linha3 = duplicatas.last()[26].mid(47);
        titulos << q->FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat();
    }
    // Straight to the printer, no command interpreter; the job is what this run wrote, so
    // another run writing "Dup.txt" in the same folder meanwhile sends and marks only its own.
    GravaEEnviaTexto(F->Arquivo_Duplicata, ArquivoDuplicatasKastelmor(duplicatas), FilaImpressoraMatricial());

    // Only now that the printer took them are these duplicatas printed.
    TQuery marca;
    marca.SetDatabaseName(QStringLiteral("data_base"));
    marca.SQL->SetText(QStringLiteral("update korva_fin.titulo_receber set situacao_duplicata = 'I' "
                                      "where sequencial_titulo_receber = :sequencial_titulo_receber "
                                      "and situacao_duplicata = 'G'"));
    for (double t : titulos) {
        marca.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(t);
        marca.ExecSQL();
    }
}

KORVAFIN_EXPORT void ex_impressao_duplicata_kastelmor(TF_Nota_Faturada **F)
{
    ImpressaoDuplicataKastelmor(*F);
}
