// The indices' own work tables, whose rows go with the driver's transaction: a second call on the
// same connection gives the same rows (nothing left from the first), also inside a transaction of
// the caller's, and the first call on a database whose tables were made before works.
#include "support/GranjaDezoitoMeses.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TI = TmrSQLIndicesDesempenho;

class IndicesTabelasDaTransacao : public TGranjaDezoitoMeses {
protected:
    // every column of every row, sorted
    std::vector<std::string> linhas(int agrupamento) {
        resultado.Close();
        TI::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(kInicio), mrSQLFirebird.getFormatedDate(kFim), false);
        TI::RetornaIndicesDesempenho(resultado, q, kInicio, kFim, agrupamento, false, false, false, true, false, {}, {}, {}, {}, {}, {}, {},
                                     {}, {});
        std::vector<std::string> r;
        for (resultado.First(); !resultado.Eof(); resultado.Next()) {
            QStringList l;
            for (int i = 0; i < resultado.FieldCount(); ++i)
                l << resultado.FieldNames().at(i) + QLatin1Char('=') + resultado.Fields(i).Value().toString();
            r.push_back(l.join(QLatin1Char(' ')).toStdString());
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    qint64 inteiro(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.Fields(0).AsInteger();
    }
    // 4: rows kept for the connection; 5: for the transaction
    qint64 tipo(const char* logico) {
        return inteiro(QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                           .arg(SessaoTabTemp().NomeTabelaTrabalho(QString::fromLatin1(logico)).toUpper()));
    }
    static inline const char* const kDoDriver[] = {"PartosPrevistosRel", "MortesMaternidadeRel", "DesmamadosPeriodoRel"};
};

// Grouped (month, farm) the driver fills its own tables once per call: the second call and a
// call inside the caller's transaction (where the rows would stay until its end) give the rows
// of the first. The month's expected farrowings are counted by hand in the herd's tests; here the
// first call's rows are the reference, checked not to be empty.
TEST_F(IndicesTabelasDaTransacao, SegundaChamadaDaAsMesmasLinhas) {
    for (const char* granja : {"1", "0"}) {
        EscolheGranja(QString::fromLatin1(granja));
        for (int agrupamento : {11, 20}) {
            SCOPED_TRACE(std::string(granja) + " " + std::to_string(agrupamento));
            const std::vector<std::string> primeira = linhas(agrupamento);
            ASSERT_FALSE(primeira.empty());
            EXPECT_EQ(linhas(agrupamento), primeira);
            {
                TEscopoTransacao chamador(r.Conexao());
                EXPECT_EQ(linhas(agrupamento), primeira);
                EXPECT_EQ(linhas(agrupamento), primeira);
                chamador.Commit();
            }
            EXPECT_EQ(linhas(agrupamento), primeira);
        }
    }
    for (const char* t : kDoDriver) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tipo(t), 5);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QString::fromLatin1(t))), 0);
    }
}

// A database whose update made these tables before they were the transaction's (rows kept for the
// connection): the program's start finds them out of date and the first call makes them anew.
TEST_F(IndicesTabelasDaTransacao, PrimeiraChamadaSobreTabelasDeAntes) {
    const std::vector<std::string> atual = linhas(11);
    ASSERT_FALSE(atual.empty());
    resultado.Close();
    for (const char* t : kDoDriver) {
        TTabelaTempRegistro antes = *SessaoTabTemp().Localiza(SessaoTabTemp().NomeTabelaTrabalho(QString::fromLatin1(t)));
        antes.fimLinhas = TFimLinhasTabTemp::Conexao;
        SessaoTabTemp().CriaTabelaTrabalho(antes);
        ASSERT_EQ(tipo(t), 4) << t;
    }
    // what a start does
    const QStringList faltam = SessaoTabTemp().ConfereTabelasTrabalho();
    SessaoTabTemp().ReiniciaTabelasTemp();
    for (const char* t : kDoDriver) EXPECT_TRUE(faltam.contains(QString::fromLatin1(t))) << t;

    EXPECT_EQ(linhas(11), atual);
    for (const char* t : kDoDriver) EXPECT_EQ(tipo(t), 5) << t;
}

}  // namespace
