/*
 * Turns the text of a computed column into a tree once and evaluates that tree as often as asked.
 * The parser's methods mirror precedence: a sum is made of products, a product of factors, and a
 * factor may hold a whole sum in parentheses. Evaluation walks the tree from the leaves up and
 * asks the caller's function for column values, so the expression itself holds no row data. Syntax
 * errors are thrown while constructing; arithmetic that has no result gives an empty QVariant
 * instead.
 */
#include "reportengine/Expressao.h"

#include "core/util/Excecoes.h"

#include <QStringList>
#include <vector>

// texto holds the literal of a Texto node or the name of a Coluna node. Binary nodes own both a
// and b, Negativo just a, and evaluation dereferences them without checking.
struct TExpressao::No {
    enum Tipo { Numero, Texto, Coluna, Soma, Subtracao, Produto, Divisao, Negativo } tipo = Numero;
    double numero = 0;
    QString texto;
    std::unique_ptr<No> a, b;
};

namespace {

class Analisador {
public:
    explicit Analisador(const QString& t) : s(t) {}

    std::unique_ptr<TExpressao::No> analisa() {
        auto n = soma();
        espacos();
        // Anything left after a complete sum is an error: "2 3" stops at the 3 and reports
        // position 3, counted from one.
        if (p < s.size()) erro();
        return n;
    }

private:
    // A reference, so the text must outlive the parser; the constructor of TExpressao parses
    // within a single statement for that reason.
    const QString& s;
    int p = 0;

    [[noreturn]] void erro() const {
        throw EvdErro(QStringLiteral("Expressão inválida: \"%1\" (posição %2).").arg(s).arg(p + 1));
    }
    void espacos() {
        while (p < s.size() && s[p].isSpace()) ++p;
    }
    std::unique_ptr<TExpressao::No> binario(TExpressao::No::Tipo t, std::unique_ptr<TExpressao::No> a,
                                            std::unique_ptr<TExpressao::No> b) {
        auto n = std::make_unique<TExpressao::No>();
        n->tipo = t;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    std::unique_ptr<TExpressao::No> soma() {
        auto n = produto();
        // Looping folds to the left: "10-4-3" becomes (10-4)-3 = 3, where recursion on the right
        // side would give 9.
        for (;;) {
            espacos();
            if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
                const auto t = s[p] == '+' ? TExpressao::No::Soma : TExpressao::No::Subtracao;
                ++p;
                n = binario(t, std::move(n), produto());
            } else return n;
        }
    }
    std::unique_ptr<TExpressao::No> produto() {
        auto n = fator();
        for (;;) {
            espacos();
            if (p < s.size() && (s[p] == '*' || s[p] == '/')) {
                const auto t = s[p] == '*' ? TExpressao::No::Produto : TExpressao::No::Divisao;
                ++p;
                n = binario(t, std::move(n), fator());
            } else return n;
        }
    }
    std::unique_ptr<TExpressao::No> fator() {
        espacos();
        if (p >= s.size()) erro();
        auto n = std::make_unique<TExpressao::No>();
        const QChar c = s[p];
        if (c == '(') {
            ++p;
            n = soma();
            espacos();
            if (p >= s.size() || s[p] != ')') erro();
            ++p;
        } else if (c == '-') {
            // The minus takes just the next factor, so it binds tighter than * and /, and it may
            // repeat: "--2" is 2.
            ++p;
            n->tipo = TExpressao::No::Negativo;
            n->a = fator();
        } else if (c == '\'') {
            ++p;
            n->tipo = TExpressao::No::Texto;
            for (;;) {
                if (p >= s.size()) erro();
                if (s[p] == '\'') {
                    // A doubled apostrophe stands for one inside the text: 'a''b' reads as a'b. A
                    // single one ends it.
                    if (p + 1 < s.size() && s[p + 1] == '\'') {
                        n->texto += '\'';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                n->texto += s[p++];
            }
        } else if (c.isDigit() || c == '.') {
            const int i = p;
            while (p < s.size() && (s[p].isDigit() || s[p] == '.')) ++p;
            bool ok = false;
            // The scan accepts any run of digits and points, so "1.2.3" is refused by this
            // conversion and not by the loop.
            n->numero = s.mid(i, p - i).toDouble(&ok);
            if (!ok) erro();
        } else if (c.isLetter() || c == '_') {
            const int i = p;
            while (p < s.size() && (s[p].isLetterOrNumber() || s[p] == '_')) ++p;
            n->tipo = TExpressao::No::Coluna;
            n->texto = s.mid(i, p - i);
        } else erro();
        return n;
    }
};

bool ehTexto(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

QVariant avalia(const TExpressao::No& n, const TExpressao::TLeColuna& coluna) {
    using N = TExpressao::No;
    switch (n.tipo) {
    case N::Numero: return n.numero;
    case N::Texto: return n.texto;
    case N::Coluna: return coluna(n.texto);
    case N::Negativo: {
        const QVariant a = avalia(*n.a, coluna);
        if (a.isNull() || !a.isValid()) return {};
        return -a.toDouble();
    }
    default: break;
    }
    const QVariant a = avalia(*n.a, coluna);
    const QVariant b = avalia(*n.b, coluna);
    if (n.tipo == N::Soma && (ehTexto(a) || ehTexto(b))) return a.toString() + b.toString();
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull()) return {};
    const double x = a.toDouble(), y = b.toDouble();
    switch (n.tipo) {
    case N::Soma: return x + y;
    case N::Subtracao: return x - y;
    case N::Produto: return x * y;
    case N::Divisao: return y == 0 ? QVariant() : QVariant(x / y);
    default: return {};
    }
}

// Collects names in order of first appearance, without repeats: "b + a * b" gives b, a. The
// comparison is case-sensitive.
void colunas(const TExpressao::No* n, QStringList& l) {
    if (!n) return;
    if (n->tipo == TExpressao::No::Coluna && !l.contains(n->texto)) l << n->texto;
    colunas(n->a.get(), l);
    colunas(n->b.get(), l);
}

}  // namespace

TExpressao::TExpressao(const QString& texto) : m_raiz(Analisador(texto).analisa()) {}
// The destructor and moves are defined here because unique_ptr needs the complete No to delete it,
// and the header just declares that type.
TExpressao::~TExpressao() = default;
TExpressao::TExpressao(TExpressao&&) noexcept = default;
TExpressao& TExpressao::operator=(TExpressao&&) noexcept = default;

QVariant TExpressao::Avalia(const TLeColuna& coluna) const { return avalia(*m_raiz, coluna); }

QStringList TExpressao::Colunas() const {
    QStringList l;
    colunas(m_raiz.get(), l);
    return l;
}
