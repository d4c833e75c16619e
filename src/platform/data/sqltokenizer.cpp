/*
 * Cuts SQL text into tokens in one pass from left to right, without judging whether the statement
 * is valid. The loop picks a branch by the character at i and the one after it, then moves i past
 * the token. Each branch moves i on by at least one, so the loop ends, and the tokens cover the
 * text without gaps: joined in order they give it back.
 */
#include "sqltokenizer.h"

static bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
static bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

QVector<SqlToken> SqlTokenize(QStringView s)
{
    QVector<SqlToken> out;
    out.reserve(s.size() / 3 + 4);
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const int start = i;
        const QChar c = s[i];
        SqlToken::Kind kind;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            kind = SqlToken::Space;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // The line break stays outside the comment and begins the next Space token.
            while (i < n && s[i] != u'\n')
                ++i;
            kind = SqlToken::Comment;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            i += 2;
            while (i < n && !(s[i] == u'*' && i + 1 < n && s[i + 1] == u'/'))
                ++i;
            // Steps over the closing mark; an unterminated comment leaves i at n, and the clamp
            // keeps the token inside the text.
            i = qMin(n, i + 2);
            kind = SqlToken::Comment;
        } else if (c == u'\'' || c == u'"') {
            // An unterminated literal runs to the end; the database reports it.
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is one quote inside the literal: 'it''s' is a single token
                    // of 7 characters.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == u'\'' ? SqlToken::String : SqlToken::Quoted;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                // The exponent counts only when a digit follows: 1e-3 is one Number, while 1em
                // gives the Number 1 and the Word em.
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            kind = SqlToken::Number;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            kind = SqlToken::Word;
        } else if (c == u':') {
            // After a colon a digit may come first, so :1 is a Param just as :NAME is; a colon
            // alone is a Symbol.
            if (i + 1 < n && (s[i + 1] == u':' || s[i + 1] == u'=')) {
                i += 2;
                kind = SqlToken::Symbol;
            } else if (i + 1 < n && isWordChar(s[i + 1])) {
                ++i;
                while (i < n && isWordChar(s[i]))
                    ++i;
                kind = SqlToken::Param;
            } else {
                ++i;
                kind = SqlToken::Symbol;
            }
        } else {
            ++i;
            if (i < n) {
                const QChar d = s[i];
                if ((c == u'|' && d == u'|') || (c == u'<' && (d == u'=' || d == u'>')) || (c == u'>' && d == u'=') ||
                    (c == u'!' && d == u'=') || (c == u'=' && d == u'>'))
                    ++i;
            }
            kind = SqlToken::Symbol;
        }
        out.append(SqlToken{kind, start, i - start});
    }
    return out;
}
