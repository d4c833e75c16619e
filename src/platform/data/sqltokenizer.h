#pragma once
// The one SQL tokenizer of the data layer. Everything that looks inside statement text
// (parameter names, the Oracle-to-SQLite rewriter) goes through it, so string literals,
// quoted names and comments are never mistaken for code.
#include <QString>
#include <QStringView>
#include <QVector>

struct SqlToken {
    enum Kind {
        Space,   // blanks and line breaks
        Comment, // -- to end of line, or /* ... */
        Word,    // identifier or keyword (letters, digits, _, $, #)
        Quoted,  // "quoted name"
        String,  // 'literal' ('' inside is one quote)
        Number,  // 12, 1.5, .5, 1e3
        Param,   // :NAME or :1 (the text includes the colon)
        Symbol   // punctuation and operators; "||", "<=", ">=", "<>", "!=", ":=", "::" are one
    };
    Kind kind;
    int pos;
    int len;
};

QVector<SqlToken> SqlTokenize(QStringView sql);

// Convenience: the token's text.
inline QStringView SqlTokenText(QStringView sql, const SqlToken &t)
{
    return sql.mid(t.pos, t.len);
}
