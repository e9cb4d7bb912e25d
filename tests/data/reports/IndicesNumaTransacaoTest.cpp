// The index tables prepared and read in one transaction of the caller's (TIndicesNumaTransacao):
// inside the scope the preparation fills the tables' twins, deleting nothing, and the driver reads
// them; outside, and after the scope's commit, the connection's tables keep the rows of the last
// preparation made without it. A database whose work tables predate the twins works at once.
#include "support/GranjaDezoitoMeses.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using TI = TmrSQLIndicesDesempenho;

// The same rows of the driver's result: equal values, a sum within 1e-9 of the other (its rows
// may be added in another order).
::testing::AssertionResult mesmosIndices(const std::vector<std::string>& lidas, const std::vector<std::string>& esperadas) {
    if (lidas.size() != esperadas.size())
        return ::testing::AssertionFailure() << lidas.size() << " linhas, esperadas " << esperadas.size();
    for (size_t i = 0; i < lidas.size(); ++i) {
        const QStringList a = QString::fromStdString(lidas[i]).split(QLatin1Char(' '));
        const QStringList b = QString::fromStdString(esperadas[i]).split(QLatin1Char(' '));
        bool iguais = a.size() == b.size();
        for (qsizetype k = 0; iguais && k < a.size(); ++k) {
            if (a[k] == b[k]) continue;
            bool na = false, nb = false;
            const double x = a[k].section(QLatin1Char('='), -1).toDouble(&na), y = b[k].section(QLatin1Char('='), -1).toDouble(&nb);
            iguais = na && nb && a[k].section(QLatin1Char('='), 0, 0) == b[k].section(QLatin1Char('='), 0, 0) &&
                     std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
        }
        if (!iguais) return ::testing::AssertionFailure() << "linha " << i << ":\n" << lidas[i] << "\nesperada:\n" << esperadas[i];
    }
    return ::testing::AssertionSuccess();
}

class IndicesNumaTransacao : public TGranjaDezoitoMeses {
protected:
    std::vector<std::string> ordenadas(TvdQuery& c) {
        std::vector<std::string> r;
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList l;
            for (int i = 0; i < c.FieldCount(); ++i) l << c.FieldNames().at(i) + QLatin1Char('=') + c.Fields(i).Value().toString();
            r.push_back(l.join(QLatin1Char(' ')).toStdString());
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    void prepara(const QDate& inicio = kInicio) {
        TI::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(inicio), mrSQLFirebird.getFormatedDate(kFim), false);
    }
    // every column of every row of the driver's result, sorted
    std::vector<std::string> indices(int agrupamento, const QDate& inicio = kInicio) {
        resultado.Close();
        TI::RetornaIndicesDesempenho(resultado, q, inicio, kFim, agrupamento, false, false, false, true, false, {}, {}, {}, {}, {}, {}, {},
                                     {}, {});
        return ordenadas(resultado);
    }
    // every row of a work table, as the name the program gives it now leads
    std::vector<std::string> linhasDe(const QString& logico) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(logico);
        c.Open();
        return ordenadas(c);
    }
    qint64 inteiro(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.Fields(0).AsInteger();
    }
    // in the scope their readers ask the events: the twins stay empty
    const QStringList lidasDosEventos{QStringLiteral("DesmameRelatorio"), QStringLiteral("MontasCobertura"), QStringLiteral("PartoRel"),
                                      QStringLiteral("CobRelCompleto"),   QStringLiteral("DesmAntRel"),      QStringLiteral("DNPRelAuxC"),
                                      QStringLiteral("DNPRelAuxD"),       QStringLiteral("DNPRelAuxP"),      QStringLiteral("DNPRelAuxO"),
                                      QStringLiteral("DNPRelAuxS")};
    static QString fisicaConexao(const QString& logico) { return SessaoTabTemp().NomeTabelaTrabalho(logico); }
    static QString fisicaGemea(const QString& logico) { return SessaoTabTemp().NomeTabelaTrabalho(NomeLogicoDaTransacao(logico)); }
    qint64 contagem(const QString& fisica) { return inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + fisica); }
    // 4: rows kept for the connection; 5: for the transaction
    qint64 tipo(const QString& fisica) {
        return inteiro(QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(fisica.toUpper()));
    }
    // the tables deleted from while `f` runs, once per statement
    template <class F>
    QStringList deletes(F&& f) {
        QStringList tabelas;
        static const QRegularExpression apaga(QStringLiteral("^\\s*DELETE\\s+FROM\\s+(AUXT_\\w+)"), QRegularExpression::CaseInsensitiveOption);
        const auto ligacao = QObject::connect(&r.Conexao(), &TvdConnection::WillExecute, [&](const QString& sql) {
            if (const auto m = apaga.match(sql); m.hasMatch()) tabelas << m.captured(1).toUpper();
        });
        f();
        QObject::disconnect(ligacao);
        return tabelas;
    }
    template <class F>
    QStringList deletesNasGemeas(F&& f) {
        return deletes(std::forward<F>(f)).filter(QRegularExpression(QStringLiteral("TRANSACAO$")));
    }
};

// In the scope: the names lead to the twins, the first preparation and the driver's first call
// (its blocks) delete nothing, the driver reads the twins and gives the rows of a call without
// the scope, every twin holds what its connection table holds (the cycles' coverings, the
// previous and last weanings, the farrowings, the matings and the dead or culled sows' last
// events none: they are asked of the events). After the commit the
// names lead back, the twins are empty and the connection's tables still hold the preparation
// made before the scope.
TEST_F(IndicesNumaTransacao, LeitorDasGemeasVeAsLinhasEConexaoAsSuas) {
    const QStringList tabelas = TI::TabelasPreparacao();
    ASSERT_EQ(tabelas.size(), 15);
    for (const char* granja : {"1", "0"}) {
        EscolheGranja(QString::fromLatin1(granja));
        for (int agrupamento : {0, 11, 20}) {
            SCOPED_TRACE(std::string(granja) + " " + std::to_string(agrupamento));
            prepara();
            const std::vector<std::string> esperadas = indices(agrupamento);
            ASSERT_FALSE(esperadas.empty());
            std::map<QString, std::vector<std::string>> daConexao;
            for (const QString& t : tabelas) daConexao[t] = linhasDe(t);
            ASSERT_FALSE(daConexao[QStringLiteral("CobRelCompleto")].empty());
            ASSERT_FALSE(daConexao[QStringLiteral("PartoRel")].empty());

            {
                TIndicesNumaTransacao transacao(r.Conexao());
                ASSERT_TRUE(transacao.Ativa());
                EXPECT_TRUE(r.Conexao().InTransaction());
                for (const QString& t : tabelas) {
                    EXPECT_EQ(RetornaTabelaTemp(t), fisicaGemea(t)) << t.toStdString();
                    EXPECT_TRUE(LinhasSaemNoCommit(t)) << t.toStdString();
                }
                for (const QString& t : TI::TabelasBlocos()) {
                    EXPECT_EQ(RetornaTabelaTemp(t), fisicaGemea(t)) << t.toStdString();
                    EXPECT_TRUE(LinhasSaemNoCommit(t)) << t.toStdString();
                }
                EXPECT_EQ(deletesNasGemeas([&] { prepara(); }), QStringList{});
                for (const QString& t : tabelas)
                    EXPECT_EQ(linhasDe(t), lidasDosEventos.contains(t) ? std::vector<std::string>{} : daConexao[t]) << t.toStdString();
                std::vector<std::string> lidas;
                EXPECT_EQ(deletesNasGemeas([&] { lidas = indices(agrupamento); }), QStringList{});
                EXPECT_TRUE(mesmosIndices(lidas, esperadas));
                // prepared again in the same transaction: the twins hold the rows of one preparation
                const QStringList deletes = deletesNasGemeas([&] { prepara(); });
                EXPECT_EQ(deletes.size(), tabelas.size() - lidasDosEventos.size()) << deletes.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(mesmosIndices(indices(agrupamento), esperadas));
                transacao.Commit();
            }
            EXPECT_FALSE(r.Conexao().InTransaction());
            for (const QString& t : tabelas) {
                EXPECT_EQ(RetornaTabelaTemp(t), fisicaConexao(t)) << t.toStdString();
                EXPECT_EQ(contagem(fisicaGemea(t)), 0) << t.toStdString();
                EXPECT_EQ(linhasDe(t), daConexao[t]) << t.toStdString();
            }
            // a reader outside, as the graphs after the preparation, still finds the rows
            EXPECT_TRUE(mesmosIndices(indices(agrupamento), esperadas));
        }
    }
}

// A period from 01/08/2025 starts inside B's second cycle (weaned 17/07, covered 23/07, covered
// again 13/08): the cycle's first covering and the weaning before it lie outside the period, and
// the twins still give them to the period's covering. Of farm 1's coverings from 01/08 two are
// recoverings (B's of 13/08, C's of 05/11 after her abortion) among its 19 coverings (A 2, B 1,
// C 3, E 2, F 3, G 3, H 3, I 2).
TEST_F(IndicesNumaTransacao, CicloComecadoAntesDoPeriodo) {
    const QDate inicio(2025, 8, 1);
    const auto coluna = [&](const char* nome) { return resultado.FieldByName(QString::fromLatin1(nome)).Value(); };
    prepara(inicio);
    const std::vector<std::string> esperadas = indices(0, inicio);
    TIndicesNumaTransacao transacao(r.Conexao());
    ASSERT_TRUE(transacao.Ativa());
    prepara(inicio);
    EXPECT_TRUE(mesmosIndices(indices(0, inicio), esperadas));
    ASSERT_EQ(resultado.RecordCount(), 1);
    resultado.First();
    EXPECT_EQ(coluna("nuRecoberturas").toInt(), 2);
    EXPECT_EQ(coluna("nuCoberturas").toInt(), 19);
    transacao.Commit();
}

// With an empty day table the driver fills the sows' stock, which reads the events themselves:
// no table of the preparation is emptied or filled again, and in the scope the result is the
// call's without it. Left without Commit, the scope undoes its transaction.
TEST_F(IndicesNumaTransacao, EstoqueEnchidoPeloDriverNaGemea) {
    const auto esvaziaDatas = [&] {
        TEscopoTransacao t(r.Conexao());
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")));
        t.Commit();
    };
    esvaziaDatas();
    prepara();
    const std::vector<std::string> esperadas = indices(0);
    ASSERT_FALSE(esperadas.empty());
    const std::vector<std::string> partos = linhasDe(QStringLiteral("PartoRel"));
    esvaziaDatas();
    {
        TIndicesNumaTransacao transacao(r.Conexao());
        ASSERT_TRUE(transacao.Ativa());
        prepara();
        std::vector<std::string> lidas;
        EXPECT_EQ(deletesNasGemeas([&] { lidas = indices(0); }), QStringList{});
        EXPECT_TRUE(mesmosIndices(lidas, esperadas));
        // its readers ask the farrowings: nothing fills the twin
        EXPECT_EQ(linhasDe(QStringLiteral("PartoRel")), std::vector<std::string>{});
    }
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_EQ(contagem(fisicaGemea(QStringLiteral("PartoRel"))), 0);
    EXPECT_EQ(linhasDe(QStringLiteral("PartoRel")), partos);
}

// Without the scope the preparation empties and fills the connection's tables (each emptied in a
// transaction of its own before the filling one) and touches no twin; prepared again they hold
// the rows of one preparation.
TEST_F(IndicesNumaTransacao, ForaDoEscopoAsTabelasDaConexao) {
    prepara();
    std::map<QString, std::vector<std::string>> primeira;
    for (const QString& t : TI::TabelasPreparacao()) primeira[t] = linhasDe(t);
    const QStringList apagadas = deletes([&] { prepara(); });
    for (const QString& t : TI::TabelasPreparacao()) {
        EXPECT_TRUE(apagadas.contains(fisicaConexao(t).toUpper())) << t.toStdString();
        EXPECT_EQ(linhasDe(t), primeira[t]) << t.toStdString();
    }
    EXPECT_EQ(apagadas.filter(QRegularExpression(QStringLiteral("TRANSACAO$"))), QStringList{});
}

// Inside a transaction of the caller's the scope changes nothing: the connection's tables are
// filled and read, and they keep their rows after that transaction's commit.
TEST_F(IndicesNumaTransacao, DentroDaTransacaoDoChamadorNadaMuda) {
    prepara();
    const std::vector<std::string> esperadas = indices(0);
    TEscopoTransacao chamador(r.Conexao());
    {
        TIndicesNumaTransacao transacao(r.Conexao());
        EXPECT_FALSE(transacao.Ativa());
        EXPECT_EQ(RetornaTabelaTemp(QStringLiteral("CobRelCompleto")), fisicaConexao(QStringLiteral("CobRelCompleto")));
        prepara();
        EXPECT_TRUE(mesmosIndices(indices(0), esperadas));
        transacao.Commit();
        EXPECT_TRUE(r.Conexao().InTransaction());
    }
    chamador.Commit();
    EXPECT_GT(contagem(fisicaConexao(QStringLiteral("CobRelCompleto"))), 0);
    EXPECT_TRUE(mesmosIndices(indices(0), esperadas));
}

// A database whose update came before the twins: the program's start finds them missing and the
// scope makes them before its transaction begins; the first call gives the indices.
TEST_F(IndicesNumaTransacao, PrimeiraChamadaSemAsGemeas) {
    prepara();
    const std::vector<std::string> esperadas = indices(11);
    ASSERT_FALSE(esperadas.empty());
    resultado.Close();
    for (const QString& t : TI::TabelasPreparacao())
        SessaoTabTemp().ExecutaDDL(QStringLiteral("DROP TABLE ") + fisicaGemea(t));
    // what a start does
    const QStringList faltam = SessaoTabTemp().ConfereTabelasTrabalho();
    SessaoTabTemp().ReiniciaTabelasTemp();
    for (const QString& t : TI::TabelasPreparacao()) EXPECT_TRUE(faltam.contains(NomeLogicoDaTransacao(t))) << t.toStdString();

    TIndicesNumaTransacao transacao(r.Conexao());
    ASSERT_TRUE(transacao.Ativa());
    prepara();
    EXPECT_TRUE(mesmosIndices(indices(11), esperadas));
    transacao.Commit();
    for (const QString& t : TI::TabelasPreparacao()) EXPECT_EQ(tipo(fisicaGemea(t)), 5) << t.toStdString();
}

}  // namespace
