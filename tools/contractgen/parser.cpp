// Reader of the description files. Line oriented; '#' at the start of a line is a comment.
#include "contract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

[[noreturn]] void Fail(const QString &File, int Line, const QString &Why)
{
    throw QStringLiteral("%1:%2: %3").arg(File).arg(Line).arg(Why);
}

QStringList Words(const QString &Line)
{
    return Line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

NsValue ParseNs(const QString &Text, const QString &File, int Line)
{
    NsValue V;
    int I = 0;
    while (I < Text.size()) {
        const int Open = Text.indexOf(QStringLiteral("${"), I);
        if (Open < 0) {
            V.append({false, Text.mid(I)});
            break;
        }
        if (Open > I)
            V.append({false, Text.mid(I, Open - I)});
        const int Close = Text.indexOf(QLatin1Char('}'), Open);
        if (Close < 0)
            Fail(File, Line, QStringLiteral("unclosed ${ in \"%1\"").arg(Text));
        const QString Root = Text.mid(Open + 2, Close - Open - 2);
        if (!QRegularExpression(QStringLiteral("^[a-z][a-z0-9_]*$")).match(Root).hasMatch())
            Fail(File, Line, QStringLiteral("bad root name \"%1\"").arg(Root));
        V.append({true, Root});
        I = Close + 1;
    }
    return V;
}

int FlagWord(const QString &W)
{
    if (W == QLatin1String("opt"))
        return 1;
    if (W == QLatin1String("unbounded"))
        return 2;
    if (W == QLatin1String("nil"))
        return 4;
    if (W == QLatin1String("unq"))
        return 8;
    if (W == QLatin1String("ref"))
        return 128;
    return -1;
}

// "[Alias item Name flags 0]" or "[-]" after a parameter or a result.
ParamReg ParseReg(const QString &Text, const Contract &C, const QString &File, int Line)
{
    ParamReg R;
    R.Present = true;
    const QStringList W = Words(Text);
    int I = 0;
    if (I < W.size() && W[I] != QLatin1String("item") && W[I] != QLatin1String("flags")) {
        if (W[I] != QLatin1String("-")) {
            R.HasNs = true;
            bool Alias = false;
            for (const auto &N : C.Namespaces)
                if (N.first == W[I]) {
                    R.Ns = N.second;
                    Alias = true;
                }
            if (!Alias)
                R.Ns = ParseNs(W[I], File, Line);
        }
        ++I;
    }
    while (I < W.size()) {
        if (W[I] == QLatin1String("item") && I + 1 < W.size()) {
            R.ItemName = W[I + 1];
            I += 2;
        } else if (W[I] == QLatin1String("flags") && I + 1 < W.size()) {
            bool Ok;
            R.Flags = W[I + 1].toInt(&Ok);
            if (!Ok)
                Fail(File, Line, QStringLiteral("bad flags \"%1\"").arg(W[I + 1]));
            I += 2;
        } else
            Fail(File, Line, QStringLiteral("unexpected \"%1\" in [%2]").arg(W[I], Text));
    }
    return R;
}

// "Type [reg]" -> Type and its registration.
void SplitTypeReg(const QString &Text, QString &Type, ParamReg &Reg, const Contract &C, const QString &File, int Line)
{
    const int Open = Text.indexOf(QLatin1Char('['));
    Type = (Open < 0 ? Text : Text.left(Open)).trimmed();
    if (Words(Type).size() != 1)
        Fail(File, Line, QStringLiteral("cannot read type \"%1\"").arg(Type));
    if (Open >= 0) {
        const int Close = Text.lastIndexOf(QLatin1Char(']'));
        if (Close < Open)
            Fail(File, Line, QStringLiteral("unclosed ["));
        if (!Text.mid(Close + 1).trimmed().isEmpty())
            Fail(File, Line, QStringLiteral("unexpected \"%1\" after ]").arg(Text.mid(Close + 1).trimmed()));
        Reg = ParseReg(Text.mid(Open + 1, Close - Open - 1), C, File, Line);
    }
}

Operation ParseOp(const QString &Text, const Contract &C, const QString &File, int Line)
{
    static const QRegularExpression Re(QStringLiteral("^(\\w+)\\s*\\((.*)\\)\\s*(?::\\s*(.*?))?\\s*$"));
    QString Body = Text;
    Operation Op;
    Op.Line = Line;
    // Trailing method options after the result: "method N", "nomethod", "returnname N".
    static const QRegularExpression OptRe(QStringLiteral("\\s+(method|returnname)\\s+(\\S+)\\s*$|\\s+(nomethod)\\s*$"));
    for (auto MM = OptRe.match(Body); MM.hasMatch(); MM = OptRe.match(Body)) {
        if (MM.capturedLength(3))
            Op.MethodInfo = false;
        else if (MM.captured(1) == QLatin1String("returnname"))
            Op.ReturnName = MM.captured(2);
        else {
            bool Ok;
            Op.MethodFlags = MM.captured(2).toInt(&Ok);
            if (!Ok)
                Fail(File, Line, QStringLiteral("bad method flags \"%1\"").arg(MM.captured(2)));
        }
        Body = Body.left(MM.capturedStart());
    }
    const auto M = Re.match(Body);
    if (!M.hasMatch())
        Fail(File, Line, QStringLiteral("cannot read operation \"%1\"").arg(Text));
    Op.Name = M.captured(1);
    const QString Params = M.captured(2).trimmed();
    if (!Params.isEmpty())
        for (const QString &P : Params.split(QLatin1Char(';'))) {
            Param Pa;
            QString S = P.trimmed();
            for (const char *Mode : {"var ", "out ", "const "})
                if (S.startsWith(QLatin1String(Mode))) {
                    Pa.Mode = QString::fromLatin1(Mode).trimmed();
                    if (Pa.Mode == QLatin1String("const"))
                        Pa.Mode.clear();
                    S = S.mid(int(qstrlen(Mode))).trimmed();
                }
            const int Colon = S.indexOf(QLatin1Char(':'));
            if (Colon < 0)
                Fail(File, Line, QStringLiteral("parameter \"%1\" has no type").arg(S));
            Pa.Name = S.left(Colon).trimmed();
            SplitTypeReg(S.mid(Colon + 1), Pa.Type, Pa.Reg, C, File, Line);
            Op.Params.append(Pa);
        }
    if (M.capturedLength(3))
        SplitTypeReg(M.captured(3), Op.Result, Op.ResultReg, C, File, Line);
    if (Op.ReturnName.isEmpty())
        Op.ReturnName = Op.Name + QStringLiteral("Result");
    return Op;
}

void ParseInto(Contract &C, const QString &Path, bool Included)
{
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly | QIODevice::Text))
        throw QStringLiteral("%1: cannot open").arg(Path);
    const QStringList Lines = QString::fromUtf8(F.readAll()).split(QLatin1Char('\n'));
    const QString File = QFileInfo(Path).fileName();
    C.Files.append(QFileInfo(Path).absoluteFilePath());

    enum {
        Top,
        InInterface,
        InClass,
        InEnum,
        InOrder
    } State = Top;
    InterfaceDecl *Intf = nullptr;
    ClassDecl *Cls = nullptr;
    EnumDecl *En = nullptr;
    QList<Routine> Order;

    for (int N = 0; N < Lines.size(); ++N) {
        const int Line = N + 1;
        const QString Raw = Lines[N].trimmed();
        if (Raw.isEmpty() || Raw.startsWith(QLatin1Char('#')))
            continue;
        const QStringList W = Words(Raw);
        const QString &Key = W[0];

        if (Key == QLatin1String("end")) {
            if (State == Top)
                Fail(File, Line, QStringLiteral("\"end\" without a block"));
            if (State == InOrder && !Included)
                C.Routines = Order;
            State = Top;
            continue;
        }
        switch (State) {
        case InInterface: {
            if (Key == QLatin1String("namespace") && W.size() == 2) {
                Intf->HasNamespace = true;
                Intf->Namespace = ParseNs(W[1], File, Line);
            } else if (Key == QLatin1String("encoding") && W.size() == 2)
                Intf->Encoding = W[1] == QLatin1String("-") ? QString() : W[1];
            else if (Key == QLatin1String("soapaction") && W.size() == 2) {
                Intf->HasSoapAction = true;
                if (W[1] != QLatin1String("-"))
                    Intf->SoapAction = ParseNs(W[1], File, Line);
            } else if (Key == QLatin1String("options") && W.size() == 2) {
                if (W[1] != QLatin1String("ioDocument") && W[1] != QLatin1String("ioLiteral"))
                    Fail(File, Line, QStringLiteral("unknown invoke option \"%1\"").arg(W[1]));
                Intf->Options = W[1];
            } else if (Key == QLatin1String("methodinfo") && W.size() == 2) {
                if (W[1] != QLatin1String("off") && W[1] != QLatin1String("on"))
                    Fail(File, Line, QStringLiteral("methodinfo takes on or off, not \"%1\"").arg(W[1]));
                Intf->MethodInfo = W[1] == QLatin1String("on");
            } else if (Key == QLatin1String("params") && W.size() == 2) {
                if (W[1] != QLatin1String("bytype") && W[1] != QLatin1String("asgiven"))
                    Fail(File, Line, QStringLiteral("params takes bytype or asgiven, not \"%1\"").arg(W[1]));
                Intf->ParamsByType = W[1] == QLatin1String("bytype");
            } else
                Intf->Ops.append(ParseOp(Raw, C, File, Line));
            continue;
        }
        case InClass: {
            Property P;
            P.Line = Line;
            P.Name = Key;
            if (W.size() < 2)
                Fail(File, Line, QStringLiteral("property \"%1\" has no type").arg(Key));
            P.Type = W[1];
            for (int I = 2; I < W.size(); ++I) {
                if (W[I] == QLatin1String("item") && I + 1 < W.size()) {
                    P.ItemName = W[++I];
                    continue;
                }
                const int Bit = FlagWord(W[I]);
                if (Bit < 0)
                    Fail(File, Line, QStringLiteral("unknown flag \"%1\"").arg(W[I]));
                P.Flags |= Bit;
            }
            Cls->Props.append(P);
            continue;
        }
        case InEnum: {
            // Values separated by blanks; "Wire text"=Ident where the wire text is no name.
            static const QRegularExpression ValRe(QStringLiteral("\"([^\"]*)\"=(\\S+)|(\\S+)"));
            auto It = ValRe.globalMatch(Raw);
            while (It.hasNext()) {
                const auto M = It.next();
                if (M.capturedLength(3))
                    En->Values.append({M.captured(3), M.captured(3)});
                else
                    En->Values.append({M.captured(1), M.captured(2)});
            }
            continue;
        }
        case InOrder: {
            if (Key == QLatin1String("routine") && W.size() == 2)
                Order.append({W[1], {}});
            else {
                if (Order.isEmpty())
                    Fail(File, Line, QStringLiteral("order entries before any routine"));
                Order.last().Entries += W;
            }
            continue;
        }
        case Top: break;
        }

        // Top level.
        // "word value" pairs after a declaration's head; any other word is a fault, so that
        // a misspelt keyword cannot silently drop what it was meant to declare.
        QHash<QString, QString> Pairs;
        auto ReadPairs = [&](int From, const QStringList &Allowed) {
            for (int I = From; I < W.size(); I += 2) {
                if (!Allowed.contains(W[I]))
                    Fail(File, Line,
                         QStringLiteral("unknown word \"%1\" (expected %2)")
                             .arg(W[I], Allowed.join(QStringLiteral(", "))));
                if (I + 1 >= W.size())
                    Fail(File, Line, QStringLiteral("\"%1\" without a value").arg(W[I]));
                if (Pairs.contains(W[I]))
                    Fail(File, Line, QStringLiteral("\"%1\" given twice").arg(W[I]));
                Pairs.insert(W[I], W[I + 1]);
            }
        };
        auto Keyed = [&](int, const QString &Word) -> QString { return Pairs.value(Word); };
        if (Key == QLatin1String("module") && W.size() == 2) {
            if (!Included)
                C.Module = W[1];
        } else if (Key == QLatin1String("include") && W.size() == 2) {
            ParseInto(C, QFileInfo(Path).dir().filePath(W[1]), true);
        } else if (Key == QLatin1String("namespace") && W.size() == 4 && W[2] == QLatin1String("=")) {
            C.Namespaces.append({W[1], ParseNs(W[3], File, Line)});
        } else if (Key == QLatin1String("twins") && W.size() == 4 && W[2] == QLatin1String("=")) {
            const QString Source = QFileInfo(Path).dir().filePath(W[3]);
            if (!QFileInfo::exists(Source))
                Fail(File, Line, QStringLiteral("no description \"%1\" for twins %2").arg(W[3], W[1]));
            bool Known = false;
            for (const auto &T : C.Twins) {
                if (T.first != W[1])
                    continue;
                if (QFileInfo(T.second).canonicalFilePath() != QFileInfo(Source).canonicalFilePath())
                    Fail(File, Line, QStringLiteral("twins %1 names another description already").arg(W[1]));
                Known = true;
            }
            if (!Known)
                C.Twins.append({W[1], Source});
        } else if (Key == QLatin1String("interface") && W.size() == 3) {
            C.Interfaces.append(InterfaceDecl());
            Intf = &C.Interfaces.last();
            Intf->Name = W[1];
            Intf->Guid = W[2];
            Intf->Line = Line;
            State = InInterface;
        } else if (Key == QLatin1String("array") && W.size() >= 4 && W[2] == QLatin1String("of")) {
            ReadPairs(4, {QStringLiteral("in"), QStringLiteral("xml")});
            ArrayDecl A;
            A.Name = W[1];
            A.ItemType = W[3];
            A.Ns = Keyed(4, QStringLiteral("in"));
            A.XmlName = Keyed(4, QStringLiteral("xml"));
            if (A.XmlName.isEmpty())
                A.XmlName = A.Name;
            A.Line = Line;
            C.Arrays.append(A);
            C.TypeOrder.append(A.Name);
        } else if (Key == QLatin1String("text") && W.size() >= 2) {
            ReadPairs(2, {QStringLiteral("in"), QStringLiteral("xml")});
            const QString Xml = Keyed(2, QStringLiteral("xml"));
            C.Texts.append({W[1], Xml.isEmpty() ? W[1] : Xml, Keyed(2, QStringLiteral("in")), Line});
            C.TypeOrder.append(W[1]);
        } else if (Key == QLatin1String("enum") && W.size() >= 2) {
            ReadPairs(2, {QStringLiteral("in"), QStringLiteral("xml"), QStringLiteral("like")});
            C.Enums.append(EnumDecl());
            En = &C.Enums.last();
            En->Name = W[1];
            En->Ns = Keyed(2, QStringLiteral("in"));
            En->XmlName = Keyed(2, QStringLiteral("xml"));
            if (En->XmlName.isEmpty())
                En->XmlName = En->Name;
            En->Like = Keyed(2, QStringLiteral("like"));
            En->Line = Line;
            C.TypeOrder.append(En->Name);
            // A twin enumeration is one line: its values are its source's.
            if (En->Like.isEmpty())
                State = InEnum;
            else if (!QRegularExpression(QStringLiteral("^\\w+\\.\\w+$")).match(En->Like).hasMatch())
                Fail(File, Line, QStringLiteral("like takes Alias.Enum, not \"%1\"").arg(En->Like));
        } else if (Key == QLatin1String("class") && W.size() >= 2) {
            C.Classes.append(ClassDecl());
            Cls = &C.Classes.last();
            Cls->Name = W[1];
            Cls->Line = Line;
            int From = 2;
            if (W.size() > 3 && W[2] == QLatin1String(":")) {
                Cls->Base = W[3];
                From = 4;
            }
            ReadPairs(From,
                      {QStringLiteral("in"), QStringLiteral("xml"), QStringLiteral("element"), QStringLiteral("like")});
            Cls->Ns = Keyed(From, QStringLiteral("in"));
            Cls->XmlName = Keyed(From, QStringLiteral("xml"));
            if (Cls->XmlName.isEmpty())
                Cls->XmlName = Cls->Name;
            Cls->Element = Keyed(From, QStringLiteral("element"));
            Cls->Like = Keyed(From, QStringLiteral("like"));
            C.TypeOrder.append(Cls->Name);
            // A twin is one line: its properties are its source's.
            if (Cls->Like.isEmpty())
                State = InClass;
            else if (!QRegularExpression(QStringLiteral("^\\w+\\.\\w+$")).match(Cls->Like).hasMatch())
                Fail(File, Line, QStringLiteral("like takes Alias.Class, not \"%1\"").arg(Cls->Like));
        } else if ((Key == QLatin1String("envelope") || Key == QLatin1String("page")) && W.size() >= 4 &&
                   W[2] == QLatin1String("of")) {
            // RetornoOf.../PaginacaoOf... classes: XML name and element class are the
            // class name without its final "2".
            if (!W[1].endsWith(QLatin1Char('2')) || W[1].size() < 2)
                Fail(File, Line, QStringLiteral("%1 %2 must end with 2").arg(Key, W[1]));
            ReadPairs(4, {QStringLiteral("in")});
            C.Classes.append(ClassDecl());
            Cls = &C.Classes.last();
            Cls->Name = W[1];
            Cls->Line = Line;
            Cls->Ns = Keyed(4, QStringLiteral("in"));
            Cls->XmlName = Cls->Element = W[1].chopped(1);
            Cls->Family = Key;
            Cls->FamilyOf = W[3];
            C.TypeOrder.append(Cls->Name);
        } else if (Key == QLatin1String("order") && W.size() == 1) {
            Order.clear();
            State = InOrder;
        } else
            Fail(File, Line, QStringLiteral("cannot read \"%1\"").arg(Raw));
    }
    if (State != Top)
        Fail(File, int(Lines.size()), QStringLiteral("block not closed with \"end\""));
}

} // namespace

Contract ParseContract(const QString &Path)
{
    Contract C;
    C.Source = QFileInfo(Path).fileName();
    ParseInto(C, Path, false);
    if (C.Module.isEmpty())
        throw QStringLiteral("%1: no \"module\" line").arg(C.Source);
    return C;
}
