// Reads the statements a C++ source builds out of its string literals: the file's literals
// and comments are set apart first, then each statement is followed through the ways src/
// builds them (lines streamed or listed, variables, +, .arg() and the look-up routines).
#include "leitor_instrucoes.h"

#include "platform/data/sqltokenizer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QSet<QString> kEsquemas = {
    QStringLiteral("KORVA"),      QStringLiteral("KORVA_FIN"), QStringLiteral("KORVA_FIS"),
    QStringLiteral("KORVA_GER"),  QStringLiteral("KORVA_MAT"), QStringLiteral("KORVA_RH"),
    QStringLiteral("KORVA_VEN"),  QStringLiteral("KORVA_PCP"), QStringLiteral("KORVA_ACAD"),
    QStringLiteral("KORVA_COOP"), QStringLiteral("KORVA_PEC")};

// The file with each string literal replaced by U+0001 and comments by blanks; the
// literals' texts and lines beside it.
struct Esqueleto {
    QString Codigo;
    QStringList Literais;
    QVector<int> Linhas;
};

Esqueleto LeCpp(const QString &t)
{
    Esqueleto e;
    int linha = 1;
    const int n = int(t.size());
    for (int i = 0; i < n;) {
        const QChar ch = t[i];
        if (ch == QLatin1Char('\n'))
            ++linha;
        if (ch == QLatin1Char('/') && i + 1 < n && t[i + 1] == QLatin1Char('/')) {
            while (i < n && t[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && t[i + 1] == QLatin1Char('*')) {
            const int fim = int(t.indexOf(QLatin1String("*/"), i + 2));
            const int ate = fim < 0 ? n : fim + 2;
            linha += int(t.mid(i, ate - i).count(QLatin1Char('\n')));
            i = ate;
            e.Codigo += QLatin1Char(' ');
            continue;
        }
        if (ch == QLatin1Char('#') && (i == 0 || t[i - 1] == QLatin1Char('\n'))) {
            while (i < n && t[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('\'') && !(i > 0 && t[i - 1].isLetterOrNumber())) {
            ++i;
            while (i < n && t[i] != QLatin1Char('\'')) {
                if (t[i] == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
            e.Codigo += QLatin1Char('0');
            continue;
        }
        if (ch == QLatin1Char('"')) {
            QString texto;
            const int inicio = linha;
            if (i > 0 && t[i - 1] == QLatin1Char('R')) {
                const int abre = int(t.indexOf(QLatin1Char('('), i));
                const QString fecho = QLatin1Char(')') + t.mid(i + 1, abre - i - 1) + QLatin1Char('"');
                const int fim = int(t.indexOf(fecho, abre));
                texto = t.mid(abre + 1, fim - abre - 1);
                i = fim + int(fecho.size());
            } else {
                ++i;
                while (i < n && t[i] != QLatin1Char('"')) {
                    if (t[i] == QLatin1Char('\\') && i + 1 < n) {
                        const QChar c = t[++i];
                        texto += c == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                            : c == QLatin1Char('t')    ? QChar(QLatin1Char('\t'))
                                                       : c;
                    } else {
                        texto += t[i];
                    }
                    ++i;
                }
                ++i;
            }
            linha += int(texto.count(QLatin1Char('\n')));
            e.Literais << texto;
            e.Linhas << inicio;
            e.Codigo += QChar(1);
            continue;
        }
        e.Codigo += ch;
        ++i;
    }
    return e;
}

bool PalavraSql(const QString &sql, const QSet<QString> &palavras)
{
    for (const SqlToken &tk : SqlTokenize(sql))
        if (tk.kind == SqlToken::Word && palavras.contains(SqlTokenText(sql, tk).toString().toUpper()))
            return true;
    return false;
}

} // namespace

bool EhInstrucao(const QString &sql)
{
    static const QSet<QString> verbos = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                         QStringLiteral("DELETE"), QStringLiteral("BEGIN")};
    static const QSet<QString> clausulas = {QStringLiteral("FROM"), QStringLiteral("INTO"), QStringLiteral("SET"),
                                            QStringLiteral("WHERE"), QStringLiteral("END")};
    return PalavraSql(sql, verbos) && PalavraSql(sql, clausulas);
}

bool ComecaComVerbo(const QString &Sql)
{
    static const QSet<QString> verbos = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                         QStringLiteral("DELETE"), QStringLiteral("BEGIN"),  QStringLiteral("WITH"),
                                         QStringLiteral("DECLARE")};
    for (const SqlToken &tk : SqlTokenize(Sql)) {
        if (tk.kind == SqlToken::Space || tk.kind == SqlToken::Comment)
            continue;
        return tk.kind == SqlToken::Word && verbos.contains(SqlTokenText(Sql, tk).toString().toUpper());
    }
    return false;
}

namespace {

// Whether Seguinte, added to a statement being built, starts another one: it opens with a
// statement's verb while the one being built stands complete (its parentheses closed, not
// waiting for the other side of a UNION).
bool ComecaOutra(const QString &Atual, const QString &Seguinte)
{
    static const QSet<QString> juntas = {QStringLiteral("UNION"), QStringLiteral("ALL"), QStringLiteral("MINUS"),
                                         QStringLiteral("INTERSECT")};
    if (!ComecaComVerbo(Seguinte) || !EhInstrucao(Seguinte))
        return false;
    int nivel = 0;
    QString ultima;
    for (const SqlToken &tk : SqlTokenize(Atual)) {
        if (tk.kind == SqlToken::Space || tk.kind == SqlToken::Comment)
            continue;
        const QString texto = SqlTokenText(Atual, tk).toString();
        if (tk.kind == SqlToken::Symbol && texto == QLatin1String("("))
            ++nivel;
        else if (tk.kind == SqlToken::Symbol && texto == QLatin1String(")"))
            --nivel;
        ultima = texto.toUpper();
    }
    return nivel <= 0 && !juntas.contains(ultima) && ultima != QLatin1String("(") && ultima != QLatin1String(",");
}

// The arguments of the first call of Funcao in a statement's code: each one's literal, or
// a null string when the argument is not one literal.
QStringList ArgumentosLiterais(const QString &codigo, const QStringList &literais, int primeiro, const QString &funcao)
{
    const int at = int(codigo.indexOf(funcao + QLatin1Char('(')));
    if (at < 0)
        return {};
    QStringList args;
    QString atual;
    int nivel = 0, literal = primeiro + int(codigo.left(at).count(QChar(1)));
    int literaisNoArg = 0, ultimo = -1;
    for (int i = at + int(funcao.size()); i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == QLatin1Char('(')) {
            if (nivel++ == 0)
                continue;
        } else if (c == QLatin1Char(')')) {
            if (--nivel == 0) {
                args << (literaisNoArg == 1 ? literais.value(ultimo) : QString());
                break;
            }
        } else if (c == QLatin1Char(',') && nivel == 1) {
            args << (literaisNoArg == 1 ? literais.value(ultimo) : QString());
            literaisNoArg = 0;
            continue;
        } else if (c == QChar(1)) {
            ultimo = literal++;
            ++literaisNoArg;
        } else if (c.isLetter() && nivel == 1) {
            // QStringLiteral(...) and QString::fromLatin1(...) keep their argument a literal;
            // a variable makes the argument unknown.
            int j = i;
            while (j < codigo.size() &&
                   (codigo[j].isLetterOrNumber() || codigo[j] == QLatin1Char('_') || codigo[j] == QLatin1Char(':')))
                ++j;
            const QString nome = codigo.mid(i, j - i);
            if (nome != QLatin1String("QStringLiteral") && nome != QLatin1String("QString::fromLatin1") &&
                nome != QLatin1String("QLatin1String"))
                literaisNoArg = 2;
            i = j - 1;
        }
    }
    return args;
}

// The end of the bracketed region that opens at Codigo[Abre].
int FechoDe(const QString &Codigo, int Abre)
{
    int nivel = 0;
    for (int i = Abre; i < Codigo.size(); ++i) {
        const QChar c = Codigo[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++nivel;
        else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && --nivel == 0)
            return i;
    }
    return int(Codigo.size());
}

bool InicioDeNome(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

int FimDoNome(const QString &Codigo, int i)
{
    while (i < Codigo.size() &&
           (Codigo[i].isLetterOrNumber() || Codigo[i] == QLatin1Char('_') ||
            (Codigo[i] == QLatin1Char(':') && i + 1 < Codigo.size() && Codigo[i + 1] == QLatin1Char(':')) ||
            (Codigo[i] == QLatin1Char(':') && i > 0 && Codigo[i - 1] == QLatin1Char(':'))))
        ++i;
    return i;
}

int SemEspacos(const QString &Codigo, int i)
{
    while (i < Codigo.size() && Codigo[i].isSpace())
        ++i;
    return i;
}

// QString::arg as the library runs it: several values fill %1, %2, ... in turn; one value
// fills the lowest-numbered marker wherever it stands.
QString SubstituiArg(QString Texto, const QStringList &Valores)
{
    static const QRegularExpression marcador(QStringLiteral("%(\\d{1,2})"));
    if (Valores.size() == 1) {
        int menor = 100;
        for (auto it = marcador.globalMatch(Texto); it.hasNext();)
            menor = std::min(menor, it.next().captured(1).toInt());
        if (menor == 100)
            return Texto;
        return Texto.replace(QStringLiteral("%") + QString::number(menor), Valores.first());
    }
    QString r;
    int de = 0;
    for (auto it = marcador.globalMatch(Texto); it.hasNext();) {
        const auto m = it.next();
        const int n = m.captured(1).toInt();
        r += Texto.mid(de, m.capturedStart() - de);
        r += n >= 1 && n <= Valores.size() ? Valores[n - 1] : m.captured(0);
        de = int(m.capturedEnd());
    }
    return r + Texto.mid(de);
}

QString AvaliaTexto(const QString &Codigo, int De, int Ate, int Literal, const QStringList &Literais,
                    const QHash<QString, QString> &Variaveis);

// A function of the file that writes SQL from what it is handed (a column, a date): its
// parameters and its body, whose literals start at the Primeiro-th of the file.
struct Funcao {
    QStringList Parametros;
    QString Corpo;
    int Primeiro = 0;
};
// The functions of the file being read (InstrucoesDe).
const QHash<QString, Funcao> *funcoesDoArquivo = nullptr;

// Every "QString Name(params) { return ...; }" of the file's code that takes a parameter:
// a body of one expression, which the reader can follow as it follows a variable's.
QHash<QString, Funcao> FuncoesDe(const QString &Codigo)
{
    static const QRegularExpression cabeca(QStringLiteral("\\bQString\\s+(\\w+)\\s*\\(([^()]+)\\)\\s*\\{"));
    QHash<QString, Funcao> r;
    for (auto it = cabeca.globalMatch(Codigo); it.hasNext();) {
        const auto m = it.next();
        Funcao f;
        for (const QString &p : m.captured(2).split(QLatin1Char(','))) {
            static const QRegularExpression nome(QStringLiteral("(\\w+)\\s*(=.*)?$"));
            f.Parametros << nome.match(p.trimmed()).captured(1);
        }
        const int abre = int(m.capturedEnd()) - 1;
        const int fecha = FechoDe(Codigo, abre);
        f.Corpo = Codigo.mid(abre + 1, fecha - abre - 1).trimmed();
        if (!f.Corpo.startsWith(QLatin1String("return ")) || f.Corpo.count(QLatin1Char(';')) != 1 ||
            !f.Corpo.endsWith(QLatin1Char(';')))
            continue;
        f.Primeiro = int(Codigo.left(abre).count(QChar(1)));
        r.insert(m.captured(1), f);
    }
    return r;
}

// The values of the .arg() call whose parentheses are Codigo[Abre] and Codigo[Fecha].
QStringList ValoresDeArg(const QString &Codigo, int Abre, int Fecha, int Literal, const QStringList &Literais,
                         const QHash<QString, QString> &Variaveis)
{
    QStringList valores;
    int k = Abre + 1;
    for (int a = Abre + 1, nivel = 0; a <= Fecha; ++a) {
        const QChar d = Codigo[a];
        if (d == QLatin1Char('(') || d == QLatin1Char('{') || d == QLatin1Char('['))
            ++nivel;
        else if (a < Fecha && (d == QLatin1Char(')') || d == QLatin1Char('}') || d == QLatin1Char(']')))
            --nivel;
        if ((d == QLatin1Char(',') && nivel == 0) || a == Fecha) {
            valores << AvaliaTexto(Codigo, k, a, Literal, Literais, Variaveis);
            Literal += int(Codigo.mid(k, a - k).count(QChar(1)));
            k = a + 1;
        }
    }
    return valores;
}

// The text a C++ string expression (Codigo[De, Ate), its first literal the Literal-th)
// builds: literals and the wrappers around them, +, the values of the file's string
// variables and .arg(). A call the reader cannot follow gives nothing.
QString AvaliaTexto(const QString &Codigo, int De, int Ate, int Literal, const QStringList &Literais,
                    const QHash<QString, QString> &Variaveis)
{
    static const QSet<QString> embrulhos = {
        QStringLiteral("QStringLiteral"),      QStringLiteral("QLatin1String"),     QStringLiteral("QLatin1StringView"),
        QStringLiteral("QString::fromLatin1"), QStringLiteral("QString::fromUtf8"), QStringLiteral("QString"),
        QStringLiteral("fromLatin1"),          QStringLiteral("fromUtf8"),          QStringLiteral("QStringView")};
    QString r, termo;
    for (int i = De; i < Ate;) {
        const QChar c = Codigo[i];
        if (c == QChar(1)) {
            termo += Literais.value(Literal++);
            ++i;
        } else if (c == QLatin1Char('+')) {
            r += termo;
            termo.clear();
            ++i;
        } else if (c == QLatin1Char('(')) {
            const int fim = FechoDe(Codigo, i);
            termo += AvaliaTexto(Codigo, i + 1, fim, Literal, Literais, Variaveis);
            Literal += int(Codigo.mid(i, fim - i).count(QChar(1)));
            i = fim + 1;
        } else if (InicioDeNome(c)) {
            const int fimNome = FimDoNome(Codigo, i);
            const QString nome = Codigo.mid(i, fimNome - i);
            const int j = SemEspacos(Codigo, fimNome);
            const bool membro = i > 0 && Codigo[i - 1] == QLatin1Char('.');
            if (j < Ate && Codigo[j] == QLatin1Char('(')) {
                const int fim = FechoDe(Codigo, j);
                if (membro && nome == QLatin1String("arg")) {
                    termo = SubstituiArg(termo, ValoresDeArg(Codigo, j, fim, Literal, Literais, Variaveis));
                } else if (!membro && embrulhos.contains(nome)) {
                    termo += AvaliaTexto(Codigo, j + 1, fim, Literal, Literais, Variaveis);
                } else if (static int fundo = 0;
                           !membro && funcoesDoArquivo && fundo < 8 && funcoesDoArquivo->contains(nome)) {
                    // A function of the file: its text with the values it is handed.
                    const Funcao &f = funcoesDoArquivo->value(nome);
                    const QStringList valores = ValoresDeArg(Codigo, j, fim, Literal, Literais, Variaveis);
                    QHash<QString, QString> dados = Variaveis;
                    for (qsizetype k = 0; k < f.Parametros.size(); ++k)
                        dados.insert(f.Parametros[k], valores.value(k));
                    ++fundo;
                    termo += AvaliaTexto(f.Corpo, 0, int(f.Corpo.size()), f.Primeiro, Literais, dados);
                    --fundo;
                }
                // Any other call (.join(), .toUpper(), a function the reader does not know) adds
                // nothing it can know.
                Literal += int(Codigo.mid(j, fim - j).count(QChar(1)));
                i = fim + 1;
            } else {
                if (!membro)
                    termo += Variaveis.value(nome);
                i = fimNome;
            }
        } else {
            ++i;
        }
    }
    return r + termo;
}

} // namespace

namespace {

// The column tables of a file and the statements they fill: an array or list of the
// columns' names (each row's first literal: a name, or a row opening with one) that a
// function loops over or joins into an INSERT, UPDATE or SELECT over one table. Each such
// table and function gives "SELECT columns FROM table", so that every name of the table is
// checked although the statement's text holds only a hole where they go.
QVector<Instrucao> TabelasDeColunas(const Esqueleto &e, const QString &nome, const QVector<Instrucao> &Lidas)
{
    QVector<Instrucao> r;
    static const QRegularExpression abre(
        QStringLiteral("(?:\\b(\\w+)\\s*\\[\\s*\\w*\\s*\\]\\s*=\\s*\\{|\\bQStringList\\s+(\\w+)\\s*=?\\s*\\{)"));
    static const QRegularExpression coluna(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    static const QRegularExpression tabela(
        QStringLiteral("\\b(?:INTO|UPDATE|FROM)\\s+(?:%\\d+\\s+)?(?:/\\*.*?\\*/\\s*)?((?:KORVA\\w*)\\.\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString &c = e.Codigo;
    for (auto it = abre.globalMatch(c); it.hasNext();) {
        const auto m = it.next();
        const QString lista = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const int inicio = int(m.capturedEnd()) - 1;
        const int fim = FechoDe(c, inicio);
        // Each top-level element's first literal.
        QStringList colunas;
        bool todas = true, pedeLiteral = true;
        int literal = int(c.left(inicio).count(QChar(1))), nivel = 0;
        for (int i = inicio + 1; i < fim && todas; ++i) {
            const QChar ch = c[i];
            if (ch == QLatin1Char('(') || ch == QLatin1Char('{'))
                ++nivel;
            else if (ch == QLatin1Char(')') || ch == QLatin1Char('}'))
                --nivel;
            else if (ch == QLatin1Char(',') && nivel == 0)
                pedeLiteral = true;
            else if (ch == QChar(1)) {
                const QString texto = e.Literais.value(literal++);
                if (pedeLiteral) {
                    todas = coluna.match(texto).hasMatch();
                    colunas << texto;
                    pedeLiteral = false;
                }
            }
        }
        if (!todas || colunas.size() < 2)
            continue;
        const int linha = e.Linhas.value(int(c.left(inicio).count(QChar(1))));
        // Where the list is used: a loop over it or its join, in a function (from the brace
        // that opens its body at a line's start to the one that closes it), whose statement
        // takes a list joined (.join()) into its text.
        // A list that is a function's whole answer ("const QStringList &Colunas() { static
        // const QStringList c{...}; return c; }") is used through the function.
        static const QRegularExpression funcao(
            QStringLiteral("(\\w+)\\s*\\(\\s*\\)\\s*\\{\\s*(?:static\\s+)?(?:const\\s+)?$"));
        const QString dona = m.captured(2).isEmpty() ? QString() : funcao.match(c.left(m.capturedStart())).captured(1);
        const QRegularExpression uso(QStringLiteral(":\\s*%1\\s*\\)|\\b%1\\.join\\(")
                                         .arg(dona.isEmpty() ? lista : dona + QStringLiteral("\\s*\\(\\s*\\)")));
        QSet<QString> vistas;
        for (auto u = uso.globalMatch(c, fim); u.hasNext();) {
            const int at = int(u.next().capturedStart());
            const int de = std::max(0, int(c.lastIndexOf(QLatin1String("\n{"), at)));
            int ate = int(c.indexOf(QLatin1String("\n}"), at));
            ate = ate < 0 ? int(c.size()) : ate;
            for (int j = int(c.indexOf(QLatin1String(".join("), de)); j >= 0 && j < ate;
                 j = int(c.indexOf(QLatin1String(".join("), j + 1))) {
                // The C++ statement around the join, and the table its literals name.
                int ini = j;
                while (ini > de && c[ini - 1] != QLatin1Char(';') && c[ini - 1] != QLatin1Char('{') &&
                       c[ini - 1] != QLatin1Char('}'))
                    --ini;
                int l = int(c.left(ini).count(QChar(1)));
                for (int i = ini; i < ate && c[i] != QLatin1Char(';'); ++i) {
                    if (c[i] != QChar(1))
                        continue;
                    // The statement as the reader built it (its table may come from a variable
                    // or .arg()), else the literal alone.
                    const int linhaDoTexto = e.Linhas.value(l);
                    QString texto = e.Literais.value(l++);
                    for (const Instrucao &ins : Lidas)
                        if (ins.Linha == linhaDoTexto && tabela.match(ins.Sql).hasMatch()) {
                            texto = ins.Sql;
                            break;
                        }
                    const auto t = tabela.match(texto);
                    if (!t.hasMatch())
                        continue;
                    const QString alvo = t.captured(1).toUpper();
                    if (!vistas.contains(alvo)) {
                        vistas.insert(alvo);
                        r.push_back({nome, linha,
                                     QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + alvo});
                    }
                    break;
                }
            }
        }
    }
    return r;
}

} // namespace

QVector<Instrucao> InstrucoesDe(const QString &fonte, const QString &nome)
{
    const Esqueleto e = LeCpp(fonte);
    const QHash<QString, Funcao> funcoes = FuncoesDe(e.Codigo);
    funcoesDoArquivo = &funcoes;
    const auto esquece = qScopeGuard([] { funcoesDoArquivo = nullptr; });

    // Statements of C++: ';' ends one, and so does a brace that opens or closes a block;
    // an initializer's braces belong to the statement.
    struct Trecho {
        QString Codigo;
        int Primeiro = 0; // index of its first literal
        int Nivel = 0;    // blocks around it other than namespaces (for "}": after it closes)
    };
    QVector<Trecho> trechos(1);
    QVector<bool> blocos;
    QVector<bool> escopos; // per open block: whether it is a scope of names (not a namespace)
    int literal = 0;
    auto nivel = [&]() { return int(std::count(escopos.begin(), escopos.end(), true)); };
    auto anterior = [&](int i) {
        while (--i >= 0 && e.Codigo[i].isSpace()) {}
        return i < 0 ? QChar(QLatin1Char(';')) : e.Codigo[i];
    };
    auto fecha = [&]() { trechos.push_back({QString(), literal, nivel()}); };
    for (int i = 0; i < e.Codigo.size(); ++i) {
        const QChar c = e.Codigo[i];
        if (c == QChar(1))
            ++literal;
        if (c == QLatin1Char('{')) {
            const QChar p = anterior(i);
            const bool dentroDeInit = !blocos.isEmpty() && !blocos.back();
            const QString antes = trechos.back().Codigo.trimmed();
            static const QRegularExpression declaracao(
                QStringLiteral("(^|\\s)(namespace|struct|class|enum|else|try|do|const|override|noexcept|mutable)"
                               "(\\s+\\w+)?(\\s*:[^=]*)?$"));
            const bool bloco = !dentroDeInit &&
                (p == QLatin1Char(')') || p == QLatin1Char(']') || p == QLatin1Char(';') || p == QLatin1Char('{') ||
                 p == QLatin1Char('}') || declaracao.match(antes).hasMatch());
            blocos.push_back(bloco);
            if (bloco) {
                static const QRegularExpression espaco(QStringLiteral("(^|\\s)namespace(\\s+\\w+)?$"));
                escopos.push_back(!espaco.match(antes).hasMatch());
                fecha();
                continue;
            }
        } else if (c == QLatin1Char('}')) {
            const bool bloco = blocos.isEmpty() || blocos.back();
            if (!blocos.isEmpty())
                blocos.pop_back();
            if (bloco) {
                if (!escopos.isEmpty())
                    escopos.pop_back();
                fecha();
                trechos.back().Codigo = QStringLiteral("}");
                fecha();
                continue;
            }
        } else if (c == QLatin1Char(';') && (blocos.isEmpty() || blocos.back())) {
            fecha();
            continue;
        }
        trechos.back().Codigo += c;
    }

    // The literals of one C++ statement that build one text: those of the same argument
    // (joined by +, <<, adjacency or as the lines of a braced list). A literal inside a
    // call's parentheses is a text of its own: an argument, such as a value for .arg().
    struct Pedaco {
        QString Sql;
        int Linha = 0;
        bool Topo = false; // outside any parentheses
    };
    QHash<QString, QString> variaveis; // the file's string variables in scope, as far as the reader has come
    QHash<QString, int> niveis;        // the blocks around each one's definition
    auto pedacos = [&](const Trecho &t) {
        QVector<Pedaco> r;
        QHash<int, int> aberto; // context id -> index in r of its open text
        QVector<int> pilha{0};  // context ids; 0 is the statement
        QVector<QChar> tipos{QLatin1Char('{')};
        int proximo = 1, l = t.Primeiro;
        for (int i = 0; i < t.Codigo.size(); ++i) {
            const QChar c = t.Codigo[i];
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
                // A brace keeps its parent's text: the lines of a list join. So do the
                // parentheses of a macro or conversion that only wraps a literal, and those of
                // a line added to a statement's lines (SQL->Add).
                static const QRegularExpression embrulho(QStringLiteral(
                    "(QStringLiteral|QLatin1String|QLatin1StringView|fromLatin1|fromUtf8|QString|->Add|\\.Add)\\s*$"));
                const bool transparente =
                    c == QLatin1Char('{') || (c == QLatin1Char('(') && embrulho.match(t.Codigo.left(i)).hasMatch());
                pilha.push_back(transparente ? pilha.back() : proximo++);
                tipos.push_back(transparente ? QChar(QLatin1Char('{')) : c);
            } else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && pilha.size() > 1) {
                pilha.pop_back();
                tipos.pop_back();
            } else if ((c == QLatin1Char(',') && tipos.back() == QLatin1Char('(')) ||
                       (c == QLatin1Char('=') && t.Codigo.mid(i - 1, 3).count(QLatin1Char('=')) == 1) ||
                       c == QLatin1Char('?') ||
                       (c == QLatin1Char(':') && t.Codigo.mid(i - 1, 3).count(QLatin1Char(':')) == 1)) {
                // Another argument, a value given to a member, or either side of a choice:
                // another text.
                aberto.remove(pilha.back());
            } else if (c == QChar(1)) {
                const QString lit = e.Literais.value(l);
                const int linha = e.Linhas.value(l);
                ++l;
                const auto it = aberto.constFind(pilha.back());
                if (it == aberto.constEnd()) {
                    aberto.insert(pilha.back(), int(r.size()));
                    r.push_back({lit, linha, !tipos.contains(QLatin1Char('('))});
                } else {
                    r[*it].Sql += lit;
                }
            } else if (InicioDeNome(c) &&
                       !(i > 0 && (t.Codigo[i - 1].isLetterOrNumber() || t.Codigo[i - 1] == QLatin1Char('_')))) {
                const int fimNome = FimDoNome(t.Codigo, i);
                const QString nome = t.Codigo.mid(i, fimNome - i);
                const int j = SemEspacos(t.Codigo, fimNome);
                const bool membro = i > 0 && t.Codigo[i - 1] == QLatin1Char('.');
                const bool chamada = j < t.Codigo.size() && t.Codigo[j] == QLatin1Char('(');
                const auto it = aberto.constFind(pilha.back());
                if (membro && chamada && nome == QLatin1String("arg") && it != aberto.constEnd()) {
                    // The values .arg() puts into the text, as the text runs.
                    const int fim = FechoDe(t.Codigo, j);
                    r[*it].Sql = SubstituiArg(r[*it].Sql, ValoresDeArg(t.Codigo, j, fim, l, e.Literais, variaveis));
                    l += int(t.Codigo.mid(j, fim - j).count(QChar(1)));
                    i = fim;
                    continue;
                }
                if (!membro && !chamada && variaveis.contains(nome)) {
                    // A string variable of the file: its text, where it stands.
                    if (it == aberto.constEnd()) {
                        aberto.insert(pilha.back(), int(r.size()));
                        r.push_back({variaveis.value(nome), e.Linhas.value(std::max(l - 1, 0)),
                                     !tipos.contains(QLatin1Char('('))});
                    } else {
                        r[*it].Sql += QLatin1Char(' ') + variaveis.value(nome) + QLatin1Char(' ');
                    }
                } else if (it != aberto.constEnd() && !r[*it].Sql.endsWith(QLatin1Char(' '))) {
                    // A value spliced in between two texts: keep them apart as words.
                    r[*it].Sql += QLatin1Char(' ');
                }
                i = fimNome - 1;
            } else if (!c.isSpace() && c != QLatin1Char('+') && c != QLatin1Char('<')) {
                // A value spliced in between two texts: keep them apart as words.
                const auto it = aberto.constFind(pilha.back());
                if (it != aberto.constEnd() && !r[*it].Sql.endsWith(QLatin1Char(' ')))
                    r[*it].Sql += QLatin1Char(' ');
            }
        }
        return r;
    };
    // A bare name in mixed case is a component's, not SQL.
    static const QRegularExpression componente(QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])\\w+$"));

    QVector<Instrucao> r;
    // A string variable's definition, or a text added to one.
    static const QRegularExpression definicao(QStringLiteral(
        "^\\s*(?:static\\s+)?(?:const\\s+)?(?:QString|QLatin1String|char\\s*\\*\\s*(?:const\\s+)?|auto)\\s*(\\w+)"
        "\\s*=(?!=)"));
    static const QRegularExpression acrescimo(QStringLiteral("^\\s*(\\w+)\\s*\\+="));
    static const QRegularExpression anexa(
        QStringLiteral("^\\s*[\\w>.:-]*\\s*(<<|\\+=|->Add\\(|\\.Add\\(|append\\(|Append\\()"));
    bool emSql = false;
    int atual = -1; // the statement being streamed
    for (const Trecho &t : trechos) {
        if (t.Codigo == QLatin1String("}")) {
            emSql = false;
            // The variables of the block that closes go with it.
            for (auto it = niveis.begin(); it != niveis.end();) {
                if (*it > t.Nivel) {
                    variaveis.remove(it.key());
                    it = niveis.erase(it);
                } else {
                    ++it;
                }
            }
            continue;
        }
        {
            const auto d = definicao.match(t.Codigo);
            const auto a = d.hasMatch() ? d : acrescimo.match(t.Codigo);
            if (a.hasMatch() && (d.hasMatch() || variaveis.contains(a.captured(1)))) {
                // One declaration may define several: "a = x, b = y".
                static const QRegularExpression outro(QStringLiteral("^\\s*(\\w+)\\s*=(?!=)"));
                QString variavel = a.captured(1);
                int de = int(a.capturedEnd());
                while (de >= 0) {
                    int ate = de, nivel = 0;
                    for (; ate < t.Codigo.size(); ++ate) {
                        const QChar c = t.Codigo[ate];
                        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                            ++nivel;
                        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
                            --nivel;
                        else if (c == QLatin1Char(',') && nivel == 0)
                            break;
                    }
                    const QString valor = AvaliaTexto(
                        t.Codigo, de, ate, t.Primeiro + int(t.Codigo.left(de).count(QChar(1))), e.Literais, variaveis);
                    if (d.hasMatch()) {
                        variaveis.insert(variavel, valor);
                        niveis.insert(variavel, t.Nivel);
                    } else {
                        variaveis[variavel] += valor;
                    }
                    const auto m = d.hasMatch() && ate < t.Codigo.size() ? outro.match(t.Codigo.mid(ate + 1))
                                                                         : QRegularExpressionMatch();
                    if (!m.hasMatch())
                        break;
                    variavel = m.captured(1);
                    de = ate + 1 + int(m.capturedEnd());
                }
            }
        }
        const int n = int(t.Codigo.count(QChar(1)));
        if (n == 0) {
            if (!t.Codigo.trimmed().isEmpty())
                emSql = emSql && anexa.match(t.Codigo).hasMatch();
            continue;
        }
        const int linha = e.Linhas.value(t.Primeiro);
        // The look-up routines build their statement from the names they are given.
        for (const QString &funcao : {QStringLiteral("BuscaValor"), QStringLiteral("BuscaRegistro")}) {
            const QStringList a = ArgumentosLiterais(t.Codigo, e.Literais, t.Primeiro, funcao);
            if (a.size() >= 3 && !a[0].isNull()) {
                QString sql = QStringLiteral("SELECT ") + (a[1].isNull() ? QStringLiteral("1") : a[1]) +
                    QStringLiteral(" FROM ") + a[0];
                if (!a[2].isNull())
                    sql += QStringLiteral(" WHERE ") + a[2] + QStringLiteral(" = :1");
                if (a.size() > 3 && !a[3].isEmpty())
                    sql += QStringLiteral(" AND ") + a[3];
                r.push_back({nome, linha, sql});
            }
        }
        const QStringList cfg =
            ArgumentosLiterais(t.Codigo, e.Literais, t.Primeiro, QStringLiteral("ValorConfiguracao"));
        if (!cfg.isEmpty() && !cfg[0].isNull())
            r.push_back({nome, linha, QStringLiteral("SELECT ") + cfg[0] + QStringLiteral(" FROM KORVA.CONFIG_KORVA")});

        const bool continua = emSql && anexa.match(t.Codigo).hasMatch();
        bool primeiro = true;
        for (const Pedaco &p : pedacos(t)) {
            if (componente.match(p.Sql.trimmed()).hasMatch())
                continue;
            if (primeiro && p.Topo && continua && atual >= 0 && !ComecaOutra(r[atual].Sql, p.Sql)) {
                r[atual].Sql += QLatin1Char(' ') + p.Sql;
            } else {
                if (p.Topo)
                    atual = int(r.size());
                r.push_back({nome, p.Linha, p.Sql});
            }
            if (p.Topo)
                primeiro = false;
        }
        emSql = true;
    }
    r += TabelasDeColunas(e, nome, r);
    return r;
}

QVector<Instrucao> InstrucoesDaBiblioteca()
{
    QVector<Instrucao> todas;
    const QString raiz = kTestes + QStringLiteral("/../src");
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString nome = QDir(raiz).relativeFilePath(arquivo);
        // The data layer speaks SQLite to itself; the service contracts send no SQL.
        if (nome.startsWith(QLatin1String("platform/")) || nome.startsWith(QLatin1String("services/")))
            continue;
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            todas += InstrucoesDe(QString::fromUtf8(f.readAll()), nome);
    }
    return todas;
}

namespace {

const QSet<QString> &PalavrasReservadas()
{
    static const QSet<QString> p = [] {
        QSet<QString> s;
        for (const char *w :
             {"SELECT",    "FROM",       "WHERE",    "AND",      "OR",        "NOT",       "NULL",       "IS",
              "IN",        "INTO",       "VALUES",   "INSERT",   "UPDATE",    "DELETE",    "SET",        "ORDER",
              "BY",        "GROUP",      "HAVING",   "JOIN",     "LEFT",      "RIGHT",     "INNER",      "OUTER",
              "FULL",      "CROSS",      "ON",       "AS",       "ASC",       "DESC",      "DISTINCT",   "BETWEEN",
              "LIKE",      "EXISTS",     "UNION",    "ALL",      "CASE",      "WHEN",      "THEN",       "ELSE",
              "END",       "BEGIN",      "COMMIT",   "ROLLBACK", "SYSDATE",   "DUAL",      "ROWNUM",     "USER",
              "UID",       "NEXTVAL",    "CURRVAL",  "FOR",      "OF",        "NOWAIT",    "WITH",       "PRIOR",
              "CONNECT",   "START",      "ANY",      "SOME",     "NULLS",     "FIRST",     "LAST",       "MINUS",
              "INTERSECT", "ROWID",      "LEVEL",    "ESCAPE",   "OVER",      "PARTITION", "ROWS",       "UNBOUNDED",
              "PRECEDING", "FOLLOWING",  "CURRENT",  "ROW",      "DATE",      "ROLE",      "IDENTIFIED", "TRUE",
              "FALSE",     "NUMBER",     "VARCHAR2", "CHAR",     "INTERVAL",  "DAY",       "MONTH",      "YEAR",
              "KEEP",      "DENSE_RANK", "TABLE",    "VIEW",     "CREATE",    "REPLACE",   "DROP",       "LOCK",
              "MODE",      "EXCLUSIVE",  "SHARE",    "SEQUENCE", "PROCEDURE", "FUNCTION",  "RETURN",     "NULLIF",
              "DEFAULT"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return p;
}

} // namespace

QVector<Uso> UsosDe(const QString &sql, const Catalogo &catalogo)
{
    struct T {
        QString texto;
        SqlToken::Kind kind;
    };
    QVector<T> tk;
    for (const SqlToken &t : SqlTokenize(sql)) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        tk.push_back({SqlTokenText(sql, t).toString(), t.kind});
    }
    const auto &reservadas = PalavrasReservadas();
    auto palavra = [&](int i) { return i >= 0 && i < tk.size() && tk[i].kind == SqlToken::Word; };
    auto simbolo = [&](int i, const char *s) {
        return i >= 0 && i < tk.size() && tk[i].kind == SqlToken::Symbol && tk[i].texto == QLatin1String(s);
    };
    auto up = [&](int i) { return tk[i].texto.toUpper(); };

    QVector<Uso> usos;
    QHash<QString, QString> apelidos; // alias -> table, or "" for a derived table
    QStringList tabelas;
    QVector<bool> consumido(tk.size(), false);
    // Schema-qualified names: objects, package routines, sequences.
    for (int i = 0; i < tk.size(); ++i) {
        if (!palavra(i) || !kEsquemas.contains(up(i)) || !simbolo(i + 1, ".") || !palavra(i + 2))
            continue;
        QString nome = up(i) + QLatin1Char('.') + up(i + 2);
        int fim = i + 2;
        if (simbolo(i + 3, ".") && palavra(i + 4)) {
            const QString sub = up(i + 4);
            if (sub != QLatin1String("NEXTVAL") && sub != QLatin1String("CURRVAL"))
                nome += QLatin1Char('.') + sub;
            fim = i + 4;
        }
        for (int j = i; j <= fim; ++j)
            consumido[j] = true;
        usos.push_back({nome, {}});
        const QString tipo = catalogo.Objetos.value(nome);
        const bool rotina = simbolo(fim + 1, "(") || tipo == QLatin1String("routine") || nome.count('.') == 2;
        if (rotina || tipo == QLatin1String("sequence"))
            continue;
        tabelas << nome;
        int a = fim + 1;
        if (palavra(a) && up(a) == QLatin1String("AS"))
            ++a;
        if (palavra(a) && !reservadas.contains(up(a))) {
            apelidos.insert(up(a), nome);
            consumido[a] = true;
        }
    }
    // Aliases: a word right after a finished operand, or after AS (select items, derived tables).
    QSet<QString> nomesDados;
    for (int i = 1; i < tk.size(); ++i) {
        if (!palavra(i) || consumido[i] || reservadas.contains(up(i)))
            continue;
        const T &p = tk[i - 1];
        const bool operando =
            (p.kind == SqlToken::Word &&
             (!reservadas.contains(p.texto.toUpper()) || p.texto.toUpper() == QLatin1String("END") ||
              p.texto.toUpper() == QLatin1String("NULL") || p.texto.toUpper() == QLatin1String("SYSDATE"))) ||
            p.kind == SqlToken::Number || p.kind == SqlToken::String || p.kind == SqlToken::Param ||
            p.kind == SqlToken::Quoted || (p.kind == SqlToken::Symbol && p.texto == QLatin1String(")"));
        const bool depoisDeAs = p.kind == SqlToken::Word && p.texto.toUpper() == QLatin1String("AS");
        if (!depoisDeAs && !(operando && !simbolo(i + 1, ".") && !simbolo(i + 1, "(")))
            continue;
        nomesDados.insert(up(i));
        consumido[i] = true;
        if (!apelidos.contains(up(i)))
            apelidos.insert(up(i), QString());
    }
    // The columns a derived table may give: every name the statement gives and every
    // column it reads inside.
    QSet<QString> dados = nomesDados;
    for (int i = 0; i < tk.size(); ++i)
        if (palavra(i) && !consumido[i] && !(simbolo(i + 1, ".") && palavra(i + 2)))
            dados.insert(up(i));
    // Columns.
    for (int i = 0; i < tk.size(); ++i) {
        if (!palavra(i) || consumido[i])
            continue;
        const QString w = up(i);
        if (simbolo(i + 1, ".") && palavra(i + 2)) {
            // ALIAS.COLUMN; a routine of a package the session reaches without its schema
            // (PKG.ROUTINE(...)) is no column.
            const QString coluna = up(i + 2);
            consumido[i + 2] = true;
            if (reservadas.contains(coluna) || simbolo(i + 3, "("))
                continue;
            // A table's alias names its column; a derived table's gives what it selects.
            const auto a = apelidos.constFind(w);
            if (a != apelidos.constEnd() && !a->isEmpty())
                usos.push_back({*a + QLatin1Char('.') + coluna, {}});
            else if (a == apelidos.constEnd() || !dados.contains(coluna))
                usos.push_back({w + QLatin1Char('.') + coluna, {}, true});
            continue;
        }
        if (simbolo(i - 1, ".") || simbolo(i + 1, ".") || reservadas.contains(w) || simbolo(i + 1, "(") ||
            nomesDados.contains(w) || apelidos.contains(w))
            continue;
        if (w.front().isDigit())
            continue;
        if (!tabelas.isEmpty())
            usos.push_back({w, tabelas});
    }
    return usos;
}
