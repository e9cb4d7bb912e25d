#pragma once
// The entries around today (T) the finance screen and report tests share, in farm 1 of the
// finance fixture (whose own entries are removed first): open expenses of 150,00 due T-1 and
// 100,00 due T, a paid expense of 200,00 dated T-3, an open income of 80,00 due T+5, an open
// instalment of 300,00 of sale note "123" due T-6, an income of 200 kg with no money value
// dated T-2 and an open debt of 1 000 kg with no money value dated T-10.
#include "FinanceiroTeste.h"

#include <QDate>

namespace TesteFinanceiro {

inline const QString kCliente = QStringLiteral("6");
inline const QString kNotaVenda = QStringLiteral("123");

// INSERTs of the entries, relative to `hoje`, for farm `empresa`, entity codes and accounts given.
inline QStringList LancamentosAoRedorDeHoje(const QDate& hoje, const QString& empresa, const QString& fornecedor,
                                            const QString& cliente, const QString& contaDespesa, const QString& contaReceita) {
    const auto d = [&](int dias) { return QLatin1Char('\'') + hoje.addDays(dias).toString(Qt::ISODate) + QLatin1Char('\''); };
    const QString ins = QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, cdEntidade, vlMovimento, "
                                       "PesoMovimento, dtMovimento, flSituacao, flTipoPagamento, cdNota) VALUES (");
    const auto linha = [&](int cd, const QString& conta, const QString& ent, const QString& vl, const QString& kg, int dias,
                           const char* sit, const QString& nota) {
        return ins + QString::number(cd) + QLatin1Char(',') + empresa + QLatin1Char(',') + conta + QLatin1Char(',') + ent +
               QLatin1Char(',') + vl + QLatin1Char(',') + kg + QLatin1Char(',') + d(dias) + QStringLiteral(",'") +
               QLatin1String(sit) + QStringLiteral("','P',") + nota + QLatin1Char(')');
    };
    const QString n = QStringLiteral("NULL");
    return {
        QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, flTipoNota) "
                       "VALUES (123, ") + empresa + QStringLiteral(", '123', ") + d(-30) + QStringLiteral(", 300, ") + cliente +
            QStringLiteral(", 'P', 'E')"),
        linha(8101, contaDespesa, fornecedor, QStringLiteral("-150"), n, -1, "A", n),
        linha(8102, contaDespesa, fornecedor, QStringLiteral("-100"), n, 0, "A", n),
        linha(8103, contaDespesa, fornecedor, QStringLiteral("-200"), n, -3, "F", n),
        linha(8104, contaReceita, cliente, QStringLiteral("80"), n, 5, "A", n),
        linha(8105, n, cliente, QStringLiteral("300"), n, -6, "A", QStringLiteral("123")),
        linha(8106, contaReceita, cliente, n, QStringLiteral("200"), -2, "A", n),
        linha(8107, contaDespesa, fornecedor, n, QStringLiteral("-1000"), -10, "A", n),
    };
}

class TelaBase : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        hoje = QDate::currentDate();
        conexao().ExecutaComando(QStringLiteral("DELETE FROM evdMovFinanceira"));
        conexao().ExecutaComando(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) "
                                                "VALUES (6, 'CLIENTE SEIS', '2', 'A')"));
        for (const QString& s : LancamentosAoRedorDeHoje(hoje, QStringLiteral("1"), kFornecedor, kCliente, kContaConsultoria,
                                                         kContaAluguel))
            conexao().ExecutaComando(s);
    }
    QDate hoje;
};

}  // namespace TesteFinanceiro
