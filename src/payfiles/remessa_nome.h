#pragma once
// The remittance file's name: built from today and the next remittance number of the
// payment date, an existing file resolved through the file dialog, the file created.
#include <QDate>
#include <QString>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TArquivoRemessa;

// Remittance file name: "PG" + day + month of today + the remittance number with at
// least two digits.
QString NomeArquivoRemessa(const QDate &today, int remessa);
// The path that is tested and created: the file-name part in upper case (a to z),
// the directory as configured.
QString CaminhoArquivoRemessa(const QString &path);
// The file's name without directory and extension.
QString NomePuroArquivo(const QString &path);

// File name and creation. The path as built or chosen, and the name without directory
// and extension that is recorded.
struct ArquivoGerado {
    QString Caminho;
    QString Nome;
};
struct OpcoesNomeArquivo {
    QString Extensao = QStringLiteral(".REM");
    bool DiretorioAparado = false; // a directory of blanks counts as empty
};
// The file is assigned to the run's arquivo and created empty.
ArquivoGerado CriaArquivoRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha,
                                 TArquivoRemessa &arquivo, const OpcoesNomeArquivo &opcoes = {});
