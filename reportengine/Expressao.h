#pragma once
// Computed columns of a template: numbers, column names, text in apostrophes,
// + - * / and parentheses. "+" joins texts when either side is a text. A division by
// zero, or arithmetic on an empty value, gives an empty value.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TExpressao {
public:
    // Throws EvdErro on a malformed expression.
    explicit TExpressao(const QString& texto);
    ~TExpressao();
    TExpressao(TExpressao&&) noexcept;
    TExpressao& operator=(TExpressao&&) noexcept;

    using TLeColuna = std::function<QVariant(const QString& coluna)>;
    QVariant Avalia(const TLeColuna& coluna) const;
    QStringList Colunas() const;

    struct No;

private:
    std::unique_ptr<No> m_raiz;
};
