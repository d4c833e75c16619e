#include "payfiles/remessa_nome.h"
#include "bankfiles/fieldsteps.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/remessa_arquivo.h"
#include "payfiles/remessa_execucao.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"
#include <QFileInfo>

QString NomeArquivoRemessa(const QDate &today, int remessa)
{
    return QStringLiteral("PG") + today.toString(QStringLiteral("dd")) + today.toString(QStringLiteral("MM")) +
        CompletaZerosEsquerda(QString::number(remessa), 2);
}

static qsizetype NameStart(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash + 1;
}

QString CaminhoArquivoRemessa(const QString &path)
{
    const qsizetype at = NameStart(path);
    return path.left(at) + Steps::UpperAZ(path.mid(at));
}

QString NomePuroArquivo(const QString &path)
{
    QString name = path.mid(NameStart(path));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

ArquivoGerado CriaArquivoRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                                 TArquivoRemessa &arquivo, const OpcoesNomeArquivo &opcoes)
{
    F->Q_Remessa->Close();
    F->Q_Remessa->ParamByName(QStringLiteral("data"))
        ->SetAsDateTime(F->Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime());
    F->Q_Remessa->Open();
    ArquivoGerado a;
    a.Nome = QStringLiteral("PG") + AgoraEstacao().date().toString(QStringLiteral("ddMM")) +
        CompletaZerosEsquerda(F->Q_Remessa->FieldByName(QStringLiteral("REMESSA"))->AsString(), 2);
    const QString dir = F->Q_Parametro->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString();
    if (opcoes.DiretorioAparado ? Steps::TrimText(dir).isEmpty() : dir.isEmpty()) {
        MessageDlg(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), mtError, mbOK);
        Abort();
    }
    a.Caminho = dir + a.Nome + opcoes.Extensao;
    // The path tested is the path created: the name in upper case, the directory as it is.
    while (QFileInfo::exists(CaminhoArquivoRemessa(a.Caminho))) {
        MessageDlg(QStringLiteral("O arquivo ") + a.Caminho +
                       QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
                   mtWarning, mbOK);
        S->OpenDialog1->FileName = a.Caminho;
        if (!S->OpenDialog1->Execute())
            Abort();
        a.Caminho = S->OpenDialog1->FileName;
        a.Nome = NomePuroArquivo(a.Caminho);
    }
    arquivo.Assign(CaminhoArquivoRemessa(a.Caminho));
    arquivo.Rewrite();
    return a;
}
