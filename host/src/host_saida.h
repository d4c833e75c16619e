#pragma once
// What korva-host's commands share: a line on the terminal, and the export that serves a bank.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

void ImprimeLinha(const QString &s);
// "korva-host COMMAND: text" on the error output, after what was printed so far.
void ErroComando(const char *comando, const QString &texto);
// An amount as the windows show it: "R$ 1.850,00".
QString ValorEmReais(double valor);
// The next line typed on the terminal, without its end and surrounding blanks; empty at
// the input's end. Every question reads through here, so answers typed ahead are taken
// in order, one a question.
QString LeLinhaTerminal();

// Rows as a table: every column as wide as its heading and its widest cell, two blanks
// apart, aligned right where direita says so; the last column is never padded.
QStringList Tabela(const QStringList &titulos, const QList<QStringList> &linhas, const QList<bool> &direita);

// A whole number as the user wrote it: digits only (blanks around allowed), from 1 up to
// Maximo. Nothing when the text is anything else: no sign, no decimals, no exponent.
std::optional<qint64> NumeroInteiro(const QString &Texto, qint64 Maximo);

// One entry of the bank registry (korvafin/bancos.inc) as the host's commands use it.
struct BancoExportacao {
    const char *nome; // --banco
    const char *exportacao;
    // The batches the export writes: their bank and layout (0 and null: any).
    int codigoBanco = 0;
    const char *leiaute = nullptr;
    const char *descricao = "";
};

// A demo batch and the key of the generator that writes it.
struct RemessaDemo {
    const char *banco; // --banco
    int lote;
};

// The entry named for the bank (any case), or null when none serves it.
const BancoExportacao *ProcuraBanco(std::span<const BancoExportacao> bancos, const QString &banco);
// The keys of the entries, in registry order, joined by sep.
QString NomesBancos(std::span<const BancoExportacao> bancos, const char *sep);
// Its export, or null.
const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco);
