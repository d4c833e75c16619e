#pragma once
// The print set-up of the matrix printer as the workstation shows it: the print queues of
// the machine or a PDF file instead, the output the settings or the last choice preset
// selected when it opens, queues or not.
#include "platform/ui/dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The print queues of the machine and its default one (empty when none is set).
struct TFilasImpressao {
    QStringList Filas;
    QString Padrao;
};
// As the system's printing service lists them.
TFilasImpressao FilasImpressao();
// Replaces where the list comes from (tests); returns the previous one. Null goes back to
// the system's.
using TListaFilas = std::function<TFilasImpressao()>;
TListaFilas SetListaFilas(TListaFilas Lista);

// Shows the set-up for Request (Value: the queue offered, File: the PDF file offered) and
// answers it: Result mrOk or mrCancel; Value the queue chosen or shown; File the PDF file
// when that was chosen, else empty. The window's controls carry object names a test can
// find: "Impressora" and "Filas" (the queue), "ArquivoPdf", "Arquivo" and "Procurar" (the
// file), "Imprimir" and "Cancelar". A PDF file that exists is replaced only when the user
// confirms it, unless it is the file offered and the request does not ConfirmOverwrite
// (the printer adds to its own file).
TDialogAnswer ConfiguraImpressoraMatricial(const TDialogRequest &Request, QWidget *Parent);

// The question before an existing file is replaced.
QString PerguntaSubstituiArquivo(const QString &Arquivo);
