/*
 * Turns one Oracle statement into what the SQLite side can run, and cuts scripts into such
 * statements. The source is split into tokens once; run() looks at the first words and either
 * answers straight away (transactions, sequences, blocks, calls, statements to ignore) or sends
 * the tokens through the rewriting passes. Those passes read the unchanged tokens but write to a
 * parallel list of output texts, which is joined at the end. transform() has to come first, as it
 * sizes that list and numbers the parameters that the later passes use. Errors leave as
 * EDatabaseError with Oracle-style texts.
 */
#include "oracle_rewriter.h"
#include "oracle_sqlite.h"
#include "../sqltokenizer.h"
#include "../../exceptions.h"
#include <QSet>

bool IsOracleSchema(const QString &up)
{
    static const QSet<QString> schemas = {
        QStringLiteral("KORVA"),      QStringLiteral("KORVA_FIN"), QStringLiteral("KORVA_FIS"),
        QStringLiteral("KORVA_GER"),  QStringLiteral("KORVA_MAT"), QStringLiteral("KORVA_RH"),
        QStringLiteral("KORVA_VEN"),  QStringLiteral("KORVA_PCP"), QStringLiteral("KORVA_ACAD"),
        QStringLiteral("KORVA_COOP"), QStringLiteral("KORVA_PEC")};
    return schemas.contains(up);
}

namespace {

// A token that counts; blanks and comments survive only as the space flag of the token after them.
// pos and len point into the source text, so they stay right when tokens are removed from the
// front or the end of the list.
struct Tok {
    SqlToken::Kind kind;
    QString text;
    QString up; // upper-case text of words; name inside quotes for quoted names
    bool space; // blank or comment before it in the source
    int pos, len;
};

// Being noreturn, it lets the search methods end in a call to it with no value to return.
[[noreturn]] void fail(const QString &msg)
{
    throw EDatabaseError(msg);
}

// Serves one statement: run() removes tokens and fills st_, so an object is not meant to be run
// twice. It keeps references to the SQL text and the context, and both must outlive it.
class Rewriter {
public:
    Rewriter(const QString &sql, const OracleRewriteContext &ctx) : src_(sql), ctx_(ctx)
    {
        bool space = false;
        for (const SqlToken &t : SqlTokenize(sql)) {
            if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment) {
                space = true;
                continue;
            }
            Tok k{t.kind, sql.mid(t.pos, t.len), {}, space, t.pos, t.len};
            // Unquoted words are compared in upper case, while a quoted name keeps its case and
            // only loses its quotes, as in Oracle, where quoted names are case-sensitive.
            if (t.kind == SqlToken::Word)
                k.up = k.text.toUpper();
            else if (t.kind == SqlToken::Quoted)
                k.up = k.text.mid(1, k.text.size() - 2);
            else
                k.up = k.text;
            t_.append(k);
            space = false;
        }
    }

    OracleStatement run();

private:
    const QString &src_;
    const OracleRewriteContext &ctx_;
    QVector<Tok> t_;
    // Output text per token, same indexes as t_. An empty entry prints nothing. When several
    // tokens become one text, it goes in the first entry and the others are cleared, so the
    // indexes found in t_ stay valid for every pass.
    QVector<QString> out_;
    OracleStatement st_;
    QVector<int> paramIndex_; // per token: parameter number or -1

    int n() const { return int(t_.size()); }
    // This test, word() and isName() accept an index outside the list and answer false, which is
    // why callers can look at i - 1 or i + 2 with no check of their own.
    bool sym(int i, const char *s) const
    {
        return i >= 0 && i < n() && t_[i].kind == SqlToken::Symbol && t_[i].text == QLatin1String(s);
    }
    bool word(int i, const char *w) const
    {
        return i >= 0 && i < n() && t_[i].kind == SqlToken::Word && t_[i].up == QLatin1String(w);
    }
    bool isName(int i) const
    {
        return i >= 0 && i < n() && (t_[i].kind == SqlToken::Word || t_[i].kind == SqlToken::Quoted);
    }
    int matchForward(int i) const;
    int matchBackward(int i) const;
    // Last token of a dotted name that begins at i. For A.B.C at tokens 0 to 4 it goes 0, 2, 4. In
    // T.* it stays on T, because the star is not a name.
    int chainEnd(int i) const
    {
        while (sym(i + 1, ".") && isName(i + 2))
            i += 2;
        return i;
    }
    int chainStart(int i) const
    {
        while (sym(i - 1, ".") && isName(i - 2))
            i -= 2;
        return i;
    }
    // The original text from token a to token b, with its blanks and comments and none of the
    // rewriting; empty when a is past b.
    QString srcText(int a, int b) const
    {
        return a > b ? QString() : src_.mid(t_[a].pos, t_[b].pos + t_[b].len - t_[a].pos);
    }
    QString joined(int a, int b) const;

    void transform(bool ddl);
    void rewriteConcat();
    void rewriteRownum();
    void rewriteOrderBy();
    void analyseParams();
    void analyseItems();
    QString headHint(int a, int b) const;
    QString caseHint(int a, int b) const;
    int operandEnd(int i) const;
    int operandStart(int i) const;
    OracleStatement block();
    OracleStatement call(int from);
    void createTable();
};

// The index given must be that of an opening parenthesis, since the count starts there.
// Parentheses inside strings or comments don't disturb it, being part of other tokens or dropped.
int Rewriter::matchForward(int i) const
{
    int depth = 0;
    for (int k = i; k < n(); ++k) {
        if (sym(k, "("))
            ++depth;
        else if (sym(k, ")") && --depth == 0)
            return k;
    }
    fail(QStringLiteral("ORA-00907: parêntese direito não encontrado"));
}

int Rewriter::matchBackward(int i) const
{
    int depth = 0;
    for (int k = i; k >= 0; --k) {
        if (sym(k, ")"))
            ++depth;
        else if (sym(k, "(") && --depth == 0)
            return k;
    }
    fail(QStringLiteral("ORA-00936: expressão não encontrada"));
}

// Builds the final text from out_, putting a single blank where the source had any blank or
// comment. Suffixes such as " NULLS LAST" or " LIMIT 10" carry their own leading blank, because
// they may hang on a token that was cleared, or that had no blank before it.
QString Rewriter::joined(int a, int b) const
{
    QString s;
    for (int i = a; i <= b && i < n(); ++i) {
        if (out_[i].isEmpty())
            continue;
        if (!s.isEmpty() && t_[i].space)
            s += u' ';
        s += out_[i];
    }
    return s;
}

// Names, parameters, pseudo-columns and routine calls.
void Rewriter::transform(bool ddl)
{
    out_.resize(n());
    paramIndex_.fill(-1, n());
    for (int i = 0; i < n(); ++i)
        out_[i] = t_[i].text;
    for (int i = 0; i < n(); ++i) {
        const Tok &k = t_[i];
        if (k.kind == SqlToken::Param) {
            const QString name = k.text.mid(1);
            int idx = -1;
            // The same name, whatever its case, shares one number, so it is bound once: in ":id =
            // 1 OR :ID = 2" both become ?1. The list counts from 0 and SQLite's parameters from 1,
            // hence idx + 1.
            for (int p = 0; p < st_.paramNames.size(); ++p)
                if (st_.paramNames[p].compare(name, Qt::CaseInsensitive) == 0) {
                    idx = p;
                    break;
                }
            if (idx < 0) {
                idx = int(st_.paramNames.size());
                st_.paramNames.append(name);
            }
            paramIndex_[i] = idx;
            out_[i] = QLatin1Char('?') + QString::number(idx + 1);
            continue;
        }
        if (!ddl && k.kind == SqlToken::Symbol && k.text == QLatin1String("/")) {
            // Oracle divides numbers exactly: 1/24 is a fraction, not SQLite's whole 0.
            out_[i] = QStringLiteral("* 1.0 /");
            continue;
        }
        if (k.kind == SqlToken::String) {
            if (k.text == QLatin1String("''"))
                out_[i] = QStringLiteral("NULL"); // Oracle: '' is NULL
            continue;
        }
        if (!isName(i) || sym(i - 1, "."))
            continue;
        const int e = chainEnd(i);
        QStringList parts;
        for (int p = i; p <= e; p += 2)
            parts.append(t_[p].up);
        const QString full = parts.join(u'.');
        const bool paren = sym(e + 1, "(");
        auto clear = [&](int from) {
            for (int p = from; p <= e; ++p)
                out_[p].clear();
        };
        // PKG.F(1, 2) becomes korva_call('PKG.F',1, 2): the name goes in as a first text argument
        // by replacing the opening parenthesis. With no arguments, PKG.F(), the comma must be left
        // out, and without parentheses the whole call fits in the first entry. A name the context
        // doesn't know as a routine raises the not-declared error.
        auto routineCall = [&] {
            if (!ctx_.isRoutine || !ctx_.isRoutine(full))
                fail(OraNaoDeclarado(full));
            clear(i);
            if (paren) {
                out_[i] = QStringLiteral("korva_call");
                out_[e + 1] = sym(e + 2, ")") ? QStringLiteral("('%1'").arg(full) : QStringLiteral("('%1',").arg(full);
            } else {
                out_[i] = QStringLiteral("korva_call('%1')").arg(full);
            }
        };
        if (parts.size() == 2 && parts[0] == QLatin1String("DBMS_LOB") && parts[1] == QLatin1String("GETLENGTH") &&
            paren) {
            clear(i);
            out_[i] = QStringLiteral("length");
        } else if (parts.size() >= 2 &&
                   (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"))) {
            // Tested before the schema branch, which would otherwise read KORVA.SEQ.NEXTVAL as a
            // table and its column. The result is korva_nextval('KORVA.SEQ').
            const QString seq = parts.mid(0, parts.size() - 1).join(u'.');
            clear(i);
            // A draw takes no lock of the database: the sequence store commits it alone.
            out_[i] = QStringLiteral("korva_%1('%2')").arg(parts.last().toLower(), seq);
        } else if (parts.size() >= 2 && IsOracleSchema(parts.first())) {
            const bool routine = ctx_.isRoutine && ctx_.isRoutine(full);
            // "INSERT INTO S.T (", "CREATE TABLE S.T (", "REFERENCES S.T (", "ON S.T (" name tables.
            const bool tablePlace = word(i - 1, "TABLE") || word(i - 1, "INTO") || word(i - 1, "REFERENCES") ||
                word(i - 1, "ON") || word(i - 1, "EXISTS") || word(i - 1, "VIEW");
            const bool table = parts.size() == 2 && ctx_.isTable && ctx_.isTable(full);
            // With parentheses, a name is a call unless it stands where a table is expected or is
            // known only as a table; an unknown one goes to routineCall() as well and is refused
            // there. Without parentheses it must be a known routine and not a table to be a call,
            // so a table wins when both share a name.
            if ((paren && !tablePlace && (routine || !table)) || (!paren && routine && !table)) {
                routineCall();
            } else if (parts.size() == 2 || parts.size() == 3) {
                const QString table = parts[0] + u'.' + parts[1];
                clear(i);
                // Schema and table become one quoted SQLite identifier with the dot inside:
                // KORVA.CLIENTE.NOME turns into "KORVA.CLIENTE".NOME. The column keeps its source
                // text, quotes included.
                out_[i] = u'"' + table + u'"' + (parts.size() == 3 ? u'.' + t_[e].text : QString());
                if (!st_.tables.contains(table))
                    st_.tables.append(table);
            } else {
                fail(QStringLiteral("ORA-00904: \"%1\": identificador inválido").arg(full));
            }
        } else if (parts.size() >= 2 && ctx_.isRoutine && ctx_.isRoutine(full) && !sym(e + 1, ".")) {
            routineCall();
        } else if (parts.size() == 1 && k.kind == SqlToken::Word) {
            const QString &w = k.up;
            if (paren && ctx_.isRoutine && ctx_.isRoutine(full))
                routineCall();
            else if (w == QLatin1String("SYSDATE"))
                out_[i] = ddl ? QStringLiteral("(julianday('now','localtime')-2415018.5)")
                              : QStringLiteral("korva_sysdate()");
            else if (w == QLatin1String("USER"))
                out_[i] = QStringLiteral("korva_user()");
            else if (w == QLatin1String("UID"))
                out_[i] = QStringLiteral("korva_uid()");
            else if (w == QLatin1String("MINUS"))
                out_[i] = QStringLiteral("EXCEPT");
            else if (w == QLatin1String("DATE") && i + 1 < n() && t_[i + 1].kind == SqlToken::String) {
                // DATE '2024-01-31' becomes to_date('2024-01-31','YYYY-MM-DD'); the literal is
                // moved into the call, so its own entry is cleared.
                out_[i] = QStringLiteral("to_date(") + t_[i + 1].text + QStringLiteral(",'YYYY-MM-DD')");
                out_[i + 1].clear();
                ++i;
            } else if (!paren && ctx_.isTable && !word(i - 1, "AS") && ctx_.isTable(w) && !st_.tables.contains(w)) {
                st_.tables.append(w);
            }
        }
        // Jumps to the end of the dotted name, so its other parts are not examined as names of
        // their own.
        i = e;
    }
}

// Last token of the operand of || that begins at i: leading signs, then a parenthesised
// expression, a whole CASE, a name with its optional argument list, or a single token such as a
// literal or a parameter.
int Rewriter::operandEnd(int i) const
{
    while (sym(i, "-") || sym(i, "+"))
        ++i;
    if (i >= n())
        fail(QStringLiteral("ORA-00936: expressão não encontrada"));
    if (sym(i, "("))
        return matchForward(i);
    if (word(i, "CASE")) {
        // Nested CASEs are counted so that the END found belongs to the first one.
        int depth = 0;
        for (int k = i; k < n(); ++k) {
            if (word(k, "CASE"))
                ++depth;
            else if (word(k, "END") && --depth == 0)
                return k;
        }
        fail(QStringLiteral("ORA-00905: palavra-chave não encontrada"));
    }
    if (isName(i)) {
        int e = chainEnd(i);
        if (sym(e + 1, "("))
            e = matchForward(e + 1);
        return e;
    }
    return i;
}

// The counterpart of operandEnd(), walking back from the operand's last token to its first. From
// an END it counts back over nested CASEs to the one it closes. Signs are not looked for here.
int Rewriter::operandStart(int i) const
{
    if (i < 0)
        fail(QStringLiteral("ORA-00936: expressão não encontrada"));
    if (sym(i, ")")) {
        int m = matchBackward(i);
        if (isName(m - 1))
            return chainStart(m - 1);
        return m;
    }
    if (word(i, "END")) {
        int depth = 0;
        for (int k = i; k >= 0; --k) {
            if (word(k, "END"))
                ++depth;
            else if (word(k, "CASE") && --depth == 0)
                return k;
        }
        fail(QStringLiteral("ORA-00905: palavra-chave não encontrada"));
    }
    if (isName(i))
        return chainStart(i);
    return i;
}

// Oracle's || treats NULL as an empty text; SQLite's gives NULL.
void Rewriter::rewriteConcat()
{
    // A chain is turned into one call: A || B || C becomes korva_concat(A , B , C). The operators
    // already taken are marked, otherwise the outer loop would wrap the second one again.
    QVector<bool> done(n(), false);
    for (int k = 0; k < n(); ++k) {
        if (!sym(k, "||") || done[k])
            continue;
        const int left = operandStart(k - 1);
        int op = k, right = k;
        while (sym(op, "||")) {
            done[op] = true;
            out_[op] = QStringLiteral(",");
            right = operandEnd(op + 1);
            op = right + 1;
        }
        // The opening goes before the first operand's text and the closing after the last one's,
        // added to what is there, so operands rewritten by transform(), or holding another || in
        // parentheses, keep their own changes.
        out_[left] = QStringLiteral("korva_concat(") + out_[left];
        out_[right] += u')';
    }
}

// Oracle sorts NULL as the highest value (last ascending, first descending); SQLite as the lowest.
void Rewriter::rewriteOrderBy()
{
    for (int i = 0; i + 1 < n(); ++i) {
        if (!word(i, "ORDER") || !word(i + 1, "BY"))
            continue;
        int depth = 0, last = -1;
        // Closes a sort item at its last token, where the NULLS clause belongs: "A DESC, B"
        // becomes "A DESC NULLS FIRST, B NULLS LAST". An item that already states NULLS is left
        // alone. Resetting last keeps the call after the loop from adding the clause twice.
        auto finishItem = [&] {
            if (last < 0)
                return;
            if (word(last - 1, "NULLS") || word(last, "NULLS")) {
                last = -1;
                return;
            }
            out_[last] += word(last, "DESC") ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
            last = -1;
        };
        int k = i + 2;
        for (; k < n(); ++k) {
            if (sym(k, "("))
                ++depth;
            else if (sym(k, ")")) {
                // A closing parenthesis not opened inside the list ends it: the ORDER BY was in a
                // subquery or a window.
                if (depth == 0)
                    break;
                --depth;
            }
            // Words that can follow the list end it, so the clause lands before FOR UPDATE or
            // LIMIT and not after. Only a comma lets the list go on.
            if (depth == 0 &&
                (sym(k, ",") || word(k, "LIMIT") || word(k, "FOR") || word(k, "UNION") || word(k, "INTERSECT") ||
                 word(k, "MINUS") || word(k, "EXCEPT") || word(k, "OFFSET") || word(k, "FETCH"))) {
                finishItem();
                if (!sym(k, ","))
                    break;
                continue;
            }
            last = k;
        }
        finishItem();
        i = k - 1;
    }
}

// ROWNUM in a select list numbers the rows; ROWNUM <= n (< n, = 1) in a WHERE limits them.
void Rewriter::rewriteRownum()
{
    for (int i = 0; i < n(); ++i) {
        if (!word(i, "ROWNUM") || sym(i - 1, "."))
            continue;
        // Find the clause this ROWNUM is in, at its own parenthesis depth.
        int depth = 0;
        QString clause;
        for (int k = i - 1; k >= 0; --k) {
            if (sym(k, ")"))
                ++depth;
            else if (sym(k, "(")) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 &&
                       (word(k, "SELECT") || word(k, "WHERE") || word(k, "FROM") || word(k, "ORDER") ||
                        word(k, "GROUP") || word(k, "HAVING"))) {
                clause = t_[k].up;
                break;
            }
        }
        if (clause == QLatin1String("SELECT") || clause == QLatin1String("ORDER")) {
            out_[i] = QStringLiteral("ROW_NUMBER() OVER ()");
            continue;
        }
        // Only a number or a parameter is accepted on the right, and "=" just with 1: no row could
        // ever satisfy ROWNUM = 2 in Oracle, as the count does not advance until a row is
        // accepted.
        const bool le = sym(i + 1, "<="), lt = sym(i + 1, "<"), eq = sym(i + 1, "=");
        if (clause != QLatin1String("WHERE") || !(le || lt || eq) || i + 2 >= n() ||
            !(t_[i + 2].kind == SqlToken::Number || t_[i + 2].kind == SqlToken::Param) ||
            (eq && t_[i + 2].text != QLatin1String("1")))
            fail(OraComandoInvalido() + QStringLiteral(" (este uso de ROWNUM não é aceito pela base embutida)"));
        // Taken from the output and not from the token, so a parameter arrives already numbered.
        // ROWNUM <= :n gives LIMIT ?1, and ROWNUM < 5 gives LIMIT (5) - 1, four rows.
        QString limit = out_[i + 2];
        if (lt)
            limit = QStringLiteral("(%1) - 1").arg(limit);
        // The condition becomes 1 = 1 instead of being removed, so the AND or WHERE beside it
        // still has an operand.
        out_[i] = QStringLiteral("1");
        out_[i + 1] = QStringLiteral("=");
        out_[i + 2] = QStringLiteral("1");
        // The LIMIT goes at the end of this select.
        int end = n() - 1;
        depth = 0;
        for (int k = i + 3; k < n(); ++k) {
            if (sym(k, "("))
                ++depth;
            else if (sym(k, ")")) {
                if (depth == 0) {
                    end = k - 1;
                    break;
                }
                // In SQLite a LIMIT after a compound select applies to the whole of it and not to
                // one branch, so a set operator further on at this depth is refused.
                --depth;
            } else if (depth == 0 &&
                       (word(k, "UNION") || word(k, "INTERSECT") || word(k, "MINUS") || word(k, "EXCEPT")))
                fail(OraComandoInvalido() +
                     QStringLiteral(" (ROWNUM dentro de uma consulta composta não é aceito pela base embutida)"));
        }
        // Inside a subquery this is the token before its closing parenthesis, otherwise the last
        // of the statement. It must be added after rewriteOrderBy() has run, since LIMIT comes
        // after the sort items and their NULLS clauses.
        out_[end] += QStringLiteral(" LIMIT ") + limit;
    }
}

// Finds, for each parameter, the column it is compared with or stored in; paramColumns runs
// parallel to paramNames and stays empty where nothing is found. It needs the paramIndex_ that
// transform() fills.
void Rewriter::analyseParams()
{
    st_.paramColumns = QStringList(QVector<QString>(st_.paramNames.size()));
    auto setTarget = [&](int tok, const QString &col) {
        const int p = paramIndex_[tok];
        // The first place found wins when a parameter is used more than once.
        if (p >= 0 && st_.paramColumns[p].isEmpty())
            st_.paramColumns[p] = col;
    };
    // INSERT INTO t (c1, c2) VALUES (:a, :b)
    if (word(0, "INSERT") && word(1, "INTO") && isName(2)) {
        int k = chainEnd(2) + 1;
        if (isName(k) && !word(k, "VALUES"))
            ++k; // alias
        QStringList cols;
        if (sym(k, "(")) {
            const int close = matchForward(k);
            for (int c = k + 1; c < close; ++c)
                if (isName(c) && (sym(c + 1, ",") || c + 1 == close))
                    cols.append(t_[c].up);
            k = close + 1;
        }
        if (word(k, "VALUES") && sym(k + 1, "(")) {
            const int close = matchForward(k + 1);
            int item = 0, depth = 0, startTok = k + 2;
            for (int c = k + 2; c <= close; ++c) {
                if (sym(c, "("))
                    ++depth;
                else if (sym(c, ")") && c != close)
                    --depth;
                if ((depth == 0 && sym(c, ",")) || c == close) {
                    // Only an item made of a lone parameter gets a target, but every item is
                    // counted, so in (A, B) VALUES (SYSDATE, :b) the parameter still falls on B.
                    // With no column list the position stands in for the name: "#1", "#2".
                    if (c - startTok == 1 && t_[startTok].kind == SqlToken::Param)
                        setTarget(startTok,
                                  item < cols.size()
                                      ? cols[item]
                                      : (cols.isEmpty() ? QStringLiteral("#%1").arg(item + 1) : QString()));
                    ++item;
                    startTok = c + 1;
                }
            }
        }
    }
    static const char *const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    auto isOp = [&](int i) {
        for (const char *o : ops)
            if (sym(i, o))
                return true;
        return false;
    };
    for (int i = 0; i < n(); ++i) {
        if (paramIndex_[i] < 0)
            continue;
        // Covers COL = :p and T.COL = :p (the token two places back is the column), :p = T.COL,
        // and both ends of COL BETWEEN :a AND :b. The upper end is recognised only if the lower
        // one is a single token, as the distances are fixed.
        if ((isOp(i - 1) || word(i - 1, "BETWEEN")) && isName(i - 2))
            setTarget(i, t_[i - 2].up);
        else if (isOp(i + 1) && isName(i + 2))
            setTarget(i, t_[chainEnd(i + 2)].up);
        else if (word(i - 1, "AND") && i >= 4 && word(i - 3, "BETWEEN") && isName(i - 4))
            setTarget(i, t_[i - 4].up);
    }
}

// Describes the kind of an expression by what it starts with: "D" is a date, "P:0" the kind of the
// parameter with that index (counted from 0), "C:NOME" that of the named column, and empty means
// nothing is known. The range is a to b, both included.
QString Rewriter::headHint(int a, int b) const
{
    if (a > b)
        return {};
    if (sym(a, "("))
        return headHint(a + 1, matchForward(a) - 1);
    if (t_[a].kind == SqlToken::Param && paramIndex_[a] >= 0)
        return QStringLiteral("P:%1").arg(paramIndex_[a]);
    if (!isName(a))
        return {};
    if (word(a, "CASE"))
        return caseHint(a, b);
    const int e = chainEnd(a);
    const QString w = t_[e].up;
    if (sym(e + 1, "(")) {
        if (w == QLatin1String("TO_DATE") || w == QLatin1String("ADD_MONTHS") || w == QLatin1String("LAST_DAY") ||
            w == QLatin1String("NEXT_DAY"))
            return QStringLiteral("D");
        if (w == QLatin1String("TRUNC") || w == QLatin1String("ROUND") || w == QLatin1String("NVL") ||
            w == QLatin1String("MAX") || w == QLatin1String("MIN") || w == QLatin1String("GREATEST") ||
            w == QLatin1String("LEAST") || w == QLatin1String("COALESCE")) {
            // These functions return the kind of their first argument, so the search goes on
            // inside it, up to the first comma at its own level: TRUNC(SYSDATE, 'MM') looks at
            // SYSDATE alone and gives "D".
            const int close = matchForward(e + 1);
            int depth = 0, stop = close - 1;
            for (int k = e + 2; k < close; ++k) {
                if (sym(k, "("))
                    ++depth;
                else if (sym(k, ")"))
                    --depth;
                else if (depth == 0 && sym(k, ",")) {
                    stop = k - 1;
                    break;
                }
            }
            return headHint(e + 2, stop);
        }
        return {};
    }
    if (e == a && t_[a].kind == SqlToken::Word && w == QLatin1String("SYSDATE"))
        return QStringLiteral("D");
    return QStringLiteral("C:") + w;
}

// A CASE takes the kind of its first result that is not NULL, as Oracle types it.
QString Rewriter::caseHint(int a, int b) const
{
    int depth = 0, nested = 0, from = -1;
    const auto result = [&](int last) -> QString {
        if (from < 0 || from > last || (from == last && word(from, "NULL")))
            return {};
        return headHint(from, last);
    };
    for (int k = a + 1; k <= b; ++k) {
        if (sym(k, "("))
            ++depth;
        else if (sym(k, ")"))
            --depth;
        else if (depth == 0 && word(k, "CASE"))
            ++nested;
        else if (depth == 0 && nested > 0 && word(k, "END"))
            --nested;
        else if (depth == 0 && nested == 0 && (word(k, "WHEN") || word(k, "ELSE") || word(k, "END"))) {
            if (const QString h = result(k - 1); !h.isEmpty())
                return h;
            from = word(k, "ELSE") ? k + 1 : -1;
            if (word(k, "END"))
                return {};
        } else if (depth == 0 && nested == 0 && word(k, "THEN"))
            from = k + 1;
    }
    return {};
}

// For select items that are not plain columns: is the value a date?
void Rewriter::analyseItems()
{
    // The first SELECT outside parentheses is the main one; in a WITH query the named subqueries
    // are parenthesised and so passed over.
    int sel = -1, depth = 0;
    for (int i = 0; i < n(); ++i) {
        if (sym(i, "("))
            ++depth;
        else if (sym(i, ")"))
            --depth;
        else if (depth == 0 && word(i, "SELECT")) {
            sel = i;
            break;
        }
    }
    if (sel < 0)
        return;
    int a = sel + 1;
    if (word(a, "DISTINCT") || word(a, "ALL") || word(a, "UNIQUE"))
        ++a;
    QStringList hints;
    depth = 0;
    int start = a;
    // Runs one step past the last token so that the final item is closed even in a select with no
    // FROM.
    for (int i = a; i <= n(); ++i) {
        const bool end = i == n() || (depth == 0 && (word(i, "FROM") || sym(i, ",")));
        if (i < n() && sym(i, "("))
            ++depth;
        else if (i < n() && sym(i, ")"))
            --depth;
        if (!end)
            continue;
        // COUNT(*) is not caught here, as it ends in a parenthesis. On leaving early itemHints
        // stays empty for the whole select, because the number of columns behind a star is not
        // known and the hints could not be matched by position.
        if (start <= i - 1 && (sym(i - 1, "*")))
            return; // "*" and "t.*": declared types tell
        QString h = headHint(start, i - 1);
        if (!h.isEmpty()) {
            // A difference of two dates is a number of days.
            int d = 0;
            // SYSDATE - 1 keeps "D", since taking a number from a date leaves a date. SYSDATE - :p
            // becomes "D|P:0" if :p is the first parameter. With something else on the right, as
            // in DT_FIM - DT_INI, the hint is dropped.
            for (int k = start; k < i; ++k) {
                if (sym(k, "("))
                    ++d;
                else if (sym(k, ")"))
                    --d;
                else if (d == 0 && sym(k, "-") && k + 1 < i && t_[k + 1].kind == SqlToken::Param) {
                    // date - :p is a date unless :p is a date too: decided by what is bound
                    h += QStringLiteral("|P:%1").arg(paramIndex_[k + 1]);
                    break;
                } else if (d == 0 && sym(k, "-") && k + 1 < i && t_[k + 1].kind != SqlToken::Number) {
                    h.clear();
                    break;
                }
            }
        }
        // Added even when empty, so that hints and select items keep the same positions.
        hints.append(h);
        start = i + 1;
        if (i == n() || word(i, "FROM"))
            break;
    }
    st_.itemHints = hints;
}

// CREATE TABLE: keep the column list, drop storage clauses and ENABLE / BYTE / CHAR noise.
void Rewriter::createTable()
{
    int open = -1;
    for (int i = 0; i < n(); ++i)
        if (sym(i, "(")) {
            open = i;
            break;
        }
    if (open < 0)
        return; // CREATE TABLE ... AS SELECT
    const int close = matchForward(open);
    for (int i = close + 1; i < n(); ++i)
        out_[i].clear();
    for (int i = open; i < close; ++i) {
        if (word(i, "ENABLE") || word(i, "DISABLE"))
            out_[i].clear();
        // VARCHAR2(10 BYTE) becomes VARCHAR2(10). The number before and the parenthesis after are
        // required so that CHAR as a column's type, as in CHAR(1), is kept.
        if ((word(i, "BYTE") || word(i, "CHAR")) && i > 0 && t_[i - 1].kind == SqlToken::Number && sym(i + 1, ")"))
            out_[i].clear();
        if (word(i, "USING") && word(i + 1, "INDEX")) {
            // USING INDEX [TABLESPACE x] up to the next comma or the end
            int k = i;
            while (k < close && !sym(k, ","))
                out_[k++].clear();
        }
    }
}

// The arguments are handed over as a select that yields them in a single row: P(1, :x) gives
// "SELECT 1, :x FROM DUAL". That text is copied from the source and is still Oracle SQL, untouched
// by the passes. Without arguments sql stays empty.
OracleStatement Rewriter::call(int from)
{
    OracleStatement st;
    st.kind = OracleStatement::Call;
    const int e = chainEnd(from);
    QStringList parts;
    for (int p = from; p <= e; p += 2)
        parts.append(t_[p].up);
    st.routine = parts.join(u'.');
    if (!ctx_.isRoutine || !ctx_.isRoutine(st.routine))
        fail(OraNaoDeclarado(st.routine));
    if (sym(e + 1, "(")) {
        const int close = matchForward(e + 1);
        // The call has to be the whole statement; anything after its closing parenthesis is an
        // error.
        if (close != n() - 1)
            fail(QStringLiteral("ORA-06550: PLS-00103: texto inesperado depois da chamada de %1").arg(st.routine));
        if (close > e + 2)
            st.sql = QStringLiteral("SELECT ") + srcText(e + 2, close - 1) + QStringLiteral(" FROM DUAL");
    } else if (e != n() - 1) {
        fail(QStringLiteral("ORA-06550: PLS-00103: texto inesperado depois da chamada de %1").arg(st.routine));
    }
    return st;
}

// Cuts the body at its semicolons into source texts, still in Oracle's syntax: BEGIN A; B(1); END
// gives "A" and "B(1)". Nested blocks, IF, LOOP and EXCEPTION are refused, so a plain list is
// enough. The caller must have removed the semicolon after END.
OracleStatement Rewriter::block()
{
    OracleStatement st;
    st.kind = OracleStatement::Block;
    if (word(0, "DECLARE"))
        fail(QStringLiteral("ORA-06550: declarações em blocos anônimos não são aceitas pela base embutida"));
    int last = n() - 1;
    if (isName(last) && word(last - 1, "END"))
        --last; // END label
    if (!word(last, "END"))
        fail(QStringLiteral("ORA-06550: PLS-00103: o bloco não termina com END;"));
    int start = 1, depth = 0;
    for (int i = 1; i <= last; ++i) {
        if (sym(i, "("))
            ++depth;
        else if (sym(i, ")"))
            --depth;
        else if (word(i, "BEGIN") || word(i, "EXCEPTION") || word(i, "IF") || word(i, "LOOP"))
            fail(QStringLiteral("ORA-06550: %1 dentro de um bloco anônimo não é aceito pela base embutida")
                     .arg(t_[i].up));
        // Reaching the final END also closes a last statement that has no semicolon of its own,
        // and empty ones are left out.
        if ((depth == 0 && sym(i, ";")) || i == last) {
            if (i > start)
                st.blockStatements.append(srcText(start, i - 1));
            start = i + 1;
        }
    }
    return st;
}

// The order of the tests matters: each special form returns before the general passes, and tokens
// may be removed only until transform() runs, because out_ and paramIndex_ are sized to the list
// at that point.
OracleStatement Rewriter::run()
{
    // A block keeps its semicolon here, as it is part of its syntax, and loses it just before
    // block().
    while (n() > 0 && sym(n() - 1, ";") && !word(0, "BEGIN") && !word(0, "DECLARE"))
        t_.removeLast();
    if (n() == 0)
        fail(OraComandoInvalido());
    const QString first = t_[0].up;
    if (t_[0].kind != SqlToken::Word)
        fail(OraComandoInvalido());
    if (first == QLatin1String("BEGIN") || first == QLatin1String("DECLARE")) {
        if (sym(n() - 1, ";"))
            t_.removeLast();
        return block();
    }
    auto noop = [] {
        OracleStatement s;
        s.kind = OracleStatement::NoOp;
        return s;
    };
    // Only the bare forms count. ROLLBACK TO a savepoint has more tokens, so it is not taken for a
    // full rollback and goes on to the passes.
    if (first == QLatin1String("COMMIT") && (n() == 1 || (n() == 2 && word(1, "WORK")))) {
        st_.kind = OracleStatement::Commit;
        return st_;
    }
    if (first == QLatin1String("ROLLBACK") && (n() == 1 || (n() == 2 && word(1, "WORK")))) {
        st_.kind = OracleStatement::Rollback;
        return st_;
    }
    if (first == QLatin1String("SET") && (word(1, "ROLE") || word(1, "TRANSACTION")))
        return noop();
    // Accepted without doing anything, so scripts that hold them run on without an error.
    if (first == QLatin1String("GRANT") || first == QLatin1String("REVOKE") || first == QLatin1String("COMMENT") ||
        first == QLatin1String("ANALYZE"))
        return noop();
    // Position of the word after CREATE or CREATE OR REPLACE, used here for SYNONYM and again
    // below for TABLE.
    int k = 1;
    if (first == QLatin1String("CREATE") && word(1, "OR") && word(2, "REPLACE"))
        k = 3;
    if (first == QLatin1String("CREATE") && (word(k, "SYNONYM") || (word(k, "PUBLIC") && word(k + 1, "SYNONYM"))))
        return noop();
    // Exactly six tokens: ALTER SESSION SET name = value. A quoted value loses its quotes, and
    // doubled ones inside become single.
    if (first == QLatin1String("ALTER") && word(1, "SESSION") && word(2, "SET") && isName(3) && sym(4, "=") &&
        n() == 6) {
        st_.kind = OracleStatement::AlterSession;
        st_.name = t_[3].up;
        st_.value = t_[5].kind == SqlToken::String
            ? t_[5].text.mid(1, t_[5].text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"))
            : t_[5].text;
        return st_;
    }
    if (first == QLatin1String("CREATE") && word(1, "SEQUENCE") && isName(2)) {
        st_.kind = OracleStatement::CreateSequence;
        const int e = chainEnd(2);
        for (int p = 2; p <= e; p += 2)
            st_.name += (p > 2 ? QStringLiteral(".") : QString()) + t_[p].up;
        // Looks for the two options anywhere after the name and passes over the rest. The minus
        // sign is a token apart, so INCREMENT BY -1 is read as a sign and a number; anything else
        // there is an invalid number.
        for (int i = e + 1; i < n(); ++i) {
            auto numberAt = [&](int j) {
                bool neg = sym(j, "-");
                if (neg)
                    ++j;
                if (j >= n() || t_[j].kind != SqlToken::Number)
                    fail(OraNumeroInvalido());
                return (neg ? -1 : 1) * t_[j].text.toLongLong();
            };
            if (word(i, "START") && word(i + 1, "WITH"))
                st_.start = numberAt(i + 2);
            else if (word(i, "INCREMENT") && word(i + 1, "BY"))
                st_.step = numberAt(i + 2);
        }
        return st_;
    }
    if (first == QLatin1String("DROP") && word(1, "SEQUENCE") && isName(2)) {
        st_.kind = OracleStatement::DropSequence;
        const int e = chainEnd(2);
        for (int p = 2; p <= e; p += 2)
            st_.name += (p > 2 ? QStringLiteral(".") : QString()) + t_[p].up;
        return st_;
    }
    if (first == QLatin1String("CALL") && isName(1)) {
        // Removing CALL puts the routine's name first, and the positions into the source still
        // hold.
        t_.removeFirst();
        return call(0);
    }
    {
        // A procedure call (inside a block): a name, optionally with its arguments, and nothing else.
        static const QSet<QString> keywords = {
            QStringLiteral("SELECT"), QStringLiteral("WITH"),     QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
            QStringLiteral("DELETE"), QStringLiteral("MERGE"),    QStringLiteral("CREATE"), QStringLiteral("ALTER"),
            QStringLiteral("DROP"),   QStringLiteral("TRUNCATE"), QStringLiteral("RENAME"), QStringLiteral("SAVEPOINT"),
            QStringLiteral("LOCK"),   QStringLiteral("NULL"),     QStringLiteral("SET"),    QStringLiteral("EXPLAIN")};
        const int e = chainEnd(0);
        // The keyword list keeps a statement from being read as a routine, as SELECT (1) has the
        // same shape as a call with one argument. An unknown name that passes raises the
        // not-declared error in call().
        if (!keywords.contains(first) && (e == n() - 1 || (sym(e + 1, "(") && matchForward(e + 1) == n() - 1)))
            return call(0);
        if (first == QLatin1String("NULL") && n() == 1)
            return noop();
    }

    const bool ddl = first == QLatin1String("CREATE") || first == QLatin1String("ALTER") ||
        first == QLatin1String("DROP") || first == QLatin1String("TRUNCATE") || first == QLatin1String("RENAME");
    transform(ddl);
    if (ddl) {
        st_.kind = OracleStatement::Ddl;
        if (first == QLatin1String("TRUNCATE") && word(1, "TABLE")) {
            // SQLite has no TRUNCATE. The two words are replaced one for one, so the table name
            // that transform() has rewritten stays in place.
            out_[0] = QStringLiteral("DELETE");
            out_[1] = QStringLiteral("FROM");
        } else if (first == QLatin1String("CREATE") && word(k, "TABLE")) {
            createTable();
        } else if (first == QLatin1String("CREATE") && k == 3 && word(3, "VIEW")) {
            // SQLite has no OR REPLACE for views, so the old one is dropped by a statement to be
            // run first. Its name comes from the output, which gives it the same quoted form as in
            // the CREATE.
            out_[1].clear();
            out_[2].clear();
            st_.preSql = QStringLiteral("DROP VIEW IF EXISTS ") + joined(4, chainEnd(4));
        } else if (first == QLatin1String("DROP") && word(1, "TABLE")) {
            for (int i = chainEnd(2) + 1; i < n(); ++i)
                out_[i].clear(); // CASCADE CONSTRAINTS, PURGE
        } else if (first == QLatin1String("CREATE")) {
            for (int i = 0; i < n(); ++i)
                if (word(i, "TABLESPACE") || word(i, "STORAGE") || word(i, "LOGGING") || word(i, "NOLOGGING"))
                    for (int j = i; j < n(); ++j)
                        out_[j].clear();
        }
        st_.sql = joined(0, n() - 1);
        return st_;
    }

    // Refused with a hint on how to write it, because SQLite has no such join syntax.
    for (int i = 0; i + 2 < n(); ++i)
        if (sym(i, "(") && sym(i + 1, "+") && sym(i + 2, ")"))
            fail(OraComandoInvalido() +
                 QStringLiteral(" (a junção externa com (+) não é aceita pela base embutida; "
                                "escreva LEFT JOIN)"));
    st_.kind = first == QLatin1String("SELECT") || first == QLatin1String("WITH") ? OracleStatement::Query
                                                                                  : OracleStatement::Dml;
    if (first == QLatin1String("DELETE") && !word(1, "FROM"))
        out_[0] = QStringLiteral("DELETE FROM");
    // These three add text to the same tokens, so their order counts. ORDER BY A || B needs the
    // closing parenthesis of korva_concat before NULLS LAST, and LIMIT has to follow both.
    rewriteConcat();
    rewriteOrderBy();
    rewriteRownum();
    if (st_.kind == OracleStatement::Query) {
        // FOR UPDATE: take the write lock now, as Oracle takes the row locks.
        int depth = 0;
        for (int i = 0; i < n(); ++i) {
            if (sym(i, "("))
                ++depth;
            else if (sym(i, ")"))
                --depth;
            else if (depth == 0 && word(i, "FOR") && word(i + 1, "UPDATE")) {
                // SQLite doesn't know the clause, so it is dropped from the text and the writes
                // flag carries its meaning to the caller.
                for (int j = i; j < n(); ++j)
                    out_[j].clear();
                st_.writes = true;
                break;
            }
        }
        analyseItems();
    }
    analyseParams();
    st_.sql = joined(0, n() - 1);
    return st_;
}

} // namespace

OracleStatement RewriteOracle(const QString &sql, const OracleRewriteContext &ctx)
{
    Rewriter r(sql, ctx);
    return r.run();
}

// Returns the statements without their final semicolon, except blocks, which keep the one after
// END. Comments and blanks between statements are left out, since a statement starts at its first
// real token.
QStringList SplitOracleScript(const QString &script)
{
    QStringList out;
    const QVector<SqlToken> toks = SqlTokenize(script);
    int start = -1, blockDepth = 0;
    bool inBlock = false;
    // Ends the current statement, if there is one, and resets the state. A second semicolon in a
    // row adds nothing, as its text comes out empty, and neither does a "/" after a finished
    // block, as start is then -1.
    auto flush = [&](int endPos) {
        if (start >= 0) {
            const QString s = script.mid(start, endPos - start).trimmed();
            if (!s.isEmpty())
                out.append(s);
        }
        start = -1;
        inBlock = false;
        blockDepth = 0;
    };
    for (int i = 0; i < toks.size(); ++i) {
        const SqlToken &t = toks[i];
        const QStringView text = SqlTokenText(script, t);
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        // A "/" alone on its line ends the statement before it.
        if (t.kind == SqlToken::Symbol && text == QLatin1String("/") &&
            (i == 0 || (toks[i - 1].kind == SqlToken::Space && SqlTokenText(script, toks[i - 1]).contains(u'\n')))) {
            flush(t.pos);
            continue;
        }
        if (start < 0) {
            start = t.pos;
            inBlock = t.kind == SqlToken::Word &&
                (text.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0 ||
                 text.compare(QLatin1String("DECLARE"), Qt::CaseInsensitive) == 0);
        }
        if (inBlock && t.kind == SqlToken::Word) {
            // BEGIN and CASE both count, because both are closed by END. IF and LOOP are not
            // counted when they open, so the END before them must not count either.
            if (text.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0 ||
                text.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0)
                ++blockDepth;
            else if (text.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
                // END IF / END LOOP / END CASE close no block.
                int j = i + 1;
                while (j < toks.size() && (toks[j].kind == SqlToken::Space || toks[j].kind == SqlToken::Comment))
                    ++j;
                const QStringView next = j < toks.size() ? SqlTokenText(script, toks[j]) : QStringView();
                if (next.compare(QLatin1String("IF"), Qt::CaseInsensitive) != 0 &&
                    next.compare(QLatin1String("LOOP"), Qt::CaseInsensitive) != 0)
                    --blockDepth;
            }
        }
        // Inside a block a semicolon only separates its statements until the depth is back to
        // zero: in BEGIN A; B; END; just the third one cuts.
        if (t.kind == SqlToken::Symbol && text == u";" && (!inBlock || blockDepth <= 0))
            flush(inBlock ? t.pos + 1 : t.pos);
    }
    // The last statement may come without a semicolon.
    if (start >= 0)
        flush(int(script.size()));
    return out;
}
