// Farrowing forecast of the worksheets, the lots' mean birth date and the internal
// replacement lookup.
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "NinhadaTeste.h"

#include <cmath>

namespace {

// The tests share the inherited query q: each RetornaMatrizesPrevisao call leaves its rows there
// in place of the earlier ones, so the fields must be read before the next call. cobertas() has to
// run before a forecast is asked for, and movimento() supplies the lots' entries and exits.
class FichaLote : public TesteNinhadas {
protected:
    // 103 gestating on her bought covering (01/02/2024), 101 on her second-cycle covering
    // of 01/08/2024.
    void cobertas() {
        // nuCiclos has to equal the cycle of the sow's last covering, 1 here and 2 for 101; a sow
        // whose numbers differ drops out of the forecast.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = ") + s(r.M3));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 2 WHERE cdMatriz = ") + s(r.M1));
        // The forecast needs the summary rows as well as the sow's state. The zero stands where
        // 103 has no farrowing to point to, while 101 carries the one of her first cycle.
        r.InsereResumoMatriz(r.M3, r.CobM3, 0, 1);
        r.InsereResumoMatriz(r.M1, r.CobM1C2b, r.PartoM1C1, 2);
    }
    // Writes one movement on farm 1, dated 01/10/2024, and answers its key so a test can look it
    // up. Exits are passed with a negative quantity, and an invalid birth date is stored as NULL.
    int movimento(int lote, int fase, char tipo, int quantidade, const QDate& nascimento) {
        const int k = novoCodigo(QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais"));
        r.Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, dtMovimentacao, qtAnimais, "
                                 "dtNascimento) VALUES (%1, 1, %2, %3, '%4', '2024-10-01', %5, %6)")
                      .arg(k)
                      .arg(lote)
                      .arg(fase)
                      .arg(QLatin1Char(tipo))
                      .arg(quantidade)
                      .arg(nascimento.isValid() ? TextoSQL(nascimento.toString(Qt::ISODate)) : QStringLiteral("NULL")));
        return k;
    }
};

TEST_F(FichaLote, PrevisaoDePartoDasCobertas) {
    cobertas();
    const QDate hoje = QDate::currentDate();
    // The days since covering grow with the clock, so the limits used below are derived from today
    // rather than fixed. 103 was covered 182 days before 101 (01/02 to 01/08/2024) and stays that
    // far ahead on any day.
    const int dias101 = static_cast<int>(QDate(2024, 8, 1).daysTo(hoje));
    // The gestation setting may have a fraction; it is cut to whole days before being added to the
    // covering date.
    const int diasGestacao = static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R));

    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_EQ(q.RecordCount(), 2);  // by days, longest first; no sow of farm 2
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("103"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("PrevisaoAux")).AsDateTime().date(), QDate(2024, 2, 1).addDays(diasGestacao));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).AsString().trimmed(),
              QDate(2024, 2, 1).addDays(diasGestacao).toString(QStringLiteral("dd/MM/yy")));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuCiclos")).AsInteger(), 2);

    // With "1" as the last argument 101 comes first, so the rows no longer follow the days.
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("101"));

    // The first limit is a minimum of days: 101 is one day short of it, 103 is 181 days past it.
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QString::number(dias101 + 1), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("103"));
    // The second limit is a maximum and includes the day itself: 101 stands exactly on it and
    // stays.
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QString::number(dias101), QStringLiteral("0"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("101"));

    // a sow whose last covering is not of her current cycle is not covered
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3 WHERE cdMatriz = ") + s(r.M1));
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(FichaLote, PrevisaoNoCalendarioCorrido) {
    cobertas();
    ContextoGranja.flCalendario = QStringLiteral("C");
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    ASSERT_EQ(q.RecordCount(), 2);
    const QDate previsao = QDate(2024, 8, 1).addDays(static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R)));
    // In this calendar the forecast is a running day number cut to its last three digits. A
    // difference of 20045 would show as 045, with the zero kept because the cut is made on the
    // text.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).AsString().trimmed(),
              QString::number(static_cast<int>(DiaSerial(previsao)) - 25203).right(3));
}

TEST_F(FichaLote, IdentificacaoPelaIntegradora) {
    cobertas();
    r.Executa(QStringLiteral("UPDATE emrMatriz SET Id2 = 'X9' WHERE cdMatriz = ") + s(r.M1));
    struct Caso {
        const char* integradora;
        const char* esperado;
    };
    // The name is read from ContextoGranja at each call, so it is set before every query. Only the
    // second case appends Id2 to the sow's number.
    for (const Caso c : {Caso{"", "101"}, Caso{"quenda", "101-X9"}, Caso{"Galdren", "101"}}) {
        SCOPED_TRACE(c.integradora);
        ContextoGranja.nmIntegradora = QString::fromLatin1(c.integradora);
        mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QString::fromLatin1(c.esperado));
    }
    // a breed with a letter: birth farm (unknown), birth year and the first digits of ID1
    r.Executa(QStringLiteral("UPDATE emrRaca SET Letra = 'L' WHERE cdRaca = 901"));
    mrSQLFirebird.RetornaMatrizesPrevisao(q, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    ASSERT_EQ(q.RecordCount(), 2);
    // 10/01/2024 less 200 days is 24/06/2023, so the label expected is "XXXXX 23 101", without the
    // Id2 set above.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(),
              QStringLiteral("XXXXX ") + QDate(2024, 1, 10).addDays(-200).toString(QStringLiteral("yy")) + QStringLiteral(" 101"));
}

TEST_F(FichaLote, NascimentoMedioDosLotes) {
    const QDate d1(2024, 9, 1), d2(2024, 9, 9);
    movimento(r.Lote1, 4, 'C', 10, d1);
    movimento(r.Lote1, 4, 'C', 30, d2);
    movimento(r.Lote1, 4, 'O', -5, d1);  // exits do not count
    movimento(r.Lote2, 4, 'C', 7, {});
    TvdQuery n(&r.Conexao());
    // The method answers a piece of SQL to be used as a table, not an open query, which is why it
    // is joined into a FROM with an alias.
    n.SQL() << QStringLiteral("SELECT * FROM ") + mrSQLFirebird.RetornaNascimentoMedioLotes() + QStringLiteral(" AS N ORDER BY N.cdLote");
    n.Open();
    ASSERT_EQ(n.RecordCount(), 2);
    EXPECT_EQ(n.FieldByName(QStringLiteral("cdLote")).AsInteger(), r.Lote1);
    // The mean is weighted by animals: 10 born on 01/09 and 30 born eight days later give 01/09
    // plus 30 x 8 / 40 = 6 days, 07/09/2024.
    EXPECT_EQ(n.FieldByName(QStringLiteral("DataNasc")).AsDateTime().date(),
              DataDoDiaSerial((10 * DiaSerial(d1) + 30 * DiaSerial(d2)) / 40));
    n.Next();
    EXPECT_TRUE(n.FieldByName(QStringLiteral("DataNasc")).IsNull());  // no entry has a birth date
}

// Both movements take one animal from the same lot and phase and differ only in type, so it is the
// type 'M' that makes one a replacement. When the answer is true, q stands on the row found; a
// code that is not a number raises EvdErro.
TEST_F(FichaLote, MovimentoDeReposicao) {
    const int reposicao = movimento(r.Lote1, 4, 'M', -1, {});
    const int morte = movimento(r.Lote1, 4, 'O', -1, {});
    ASSERT_TRUE(mrSQLFirebird.RetornaMovimentoReposicao(q, s(reposicao)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmLote")).AsString().trimmed(), QStringLiteral("LOTE 1"));
    EXPECT_FALSE(mrSQLFirebird.RetornaMovimentoReposicao(q, s(morte)));
    EXPECT_THROW(mrSQLFirebird.RetornaMovimentoReposicao(q, QStringLiteral("1 OR 1=1")), EvdErro);
}

}  // namespace
