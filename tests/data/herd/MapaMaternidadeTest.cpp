// The maternity map of the lactating sows and the group change of room and pen.
#include "MatrizesTeste.h"

#include "core/db/TabelasTemp.h"

namespace {

// Adds two rooms to the sow fixture and gives the tests two shortcuts: aloja() puts a sow and her
// farrowing in a room and pen, and campo() reads one column back after the code under test has
// run. The tests build litters with lactante(), then open the map or run the group move and
// compare the result with those litters.
class MapaMaternidade : public TesteMatrizes {
protected:
    void SetUp() override {
        TesteMatrizes::SetUp();
        // "SALA 10" sorts before "SALA 2" as text, and room 10 is inserted first, so a map ordered
        // by room name or by insertion would put the rooms the wrong way round.
        r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (9910, 10, 'SALA 10', 1, 2)"));
        r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (9902, 2, 'SALA 2', 1, 2)"));
    }
    // The farrowing and the sow in the room and pen.
    void aloja(const Lactante& l, int sala, const QString& baia) {
        // The pen goes between the quotes as it comes, so a caller doubles an apostrophe itself:
        // A''1 is stored as A'1. The farrowing and the sow hold the place separately, so both rows
        // are written to keep them in step.
        r.Executa(QStringLiteral("UPDATE emrParto SET cdSala = %1, nuBaia = '%2' WHERE cdParto = %3").arg(sala).arg(baia).arg(l.parto));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = %1, nuBaia = '%2' WHERE cdMatriz = %3").arg(sala).arg(baia).arg(l.matriz));
    }
    // The three names are filled in one pass and the code afterwards. NULL and an empty text both
    // come back as an empty string, so a test for NULL has to ask valor() directly.
    QString campo(const QString& tabela, const QString& coluna, const QString& chave, int codigo) {
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(coluna, tabela, chave).arg(codigo)).toString();
    }
};

// Three litters at the edges of the sums: one with no births, one with stillbirths, a death and a
// partial weaning, and one with no losses.
TEST_F(MapaMaternidade, NumerosDaNinhadaESaldo) {
    const Lactante vazia = lactante(QStringLiteral("N0"), 3, 0);
    const Lactante b = lactante(QStringLiteral("NB"), 12, 10);
    r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = 2 WHERE cdParto = ") + s(b.parto));
    r.InsereMorteLeitao(b.parto, hoje(-8), 1);
    r.InsereDesmame(b.matriz, b.cobertura, 1, hoje(-2), 3, true);
    const Lactante c = lactante(QStringLiteral("NC"), 7, 9);
    aloja(vazia, 9910, QStringLiteral("1"));
    aloja(b, 9902, QStringLiteral("4"));
    aloja(c, 9910, QStringLiteral("2"));

    // With this setting the pen and its label come back NULL, although aloja() stored a pen for
    // each of the three sows.
    ContextoGranja.flLocalizacao = QStringLiteral("N");
    mrSQLFirebird.AbreMortesMaternidade(q, {}, {}, {}, 0);
    // room 2 before room 10, then by sow
    EXPECT_EQ(minhas(q), (std::vector<int>{b.matriz, vazia.matriz, c.matriz}));

    ASSERT_TRUE(localiza(q, vazia.matriz));
    // No piglet was born here, so the divisor of these percentages is 0; the map has to answer 0
    // and not fail on the division.
    for (const char* coluna : {"PercNatimortos", "PercMortosAoNascer", "PercMumificados", "PercMortesMaternidade"}) {
        SCOPED_TRACE(coluna);
        EXPECT_EQ(q.FieldByName(QLatin1String(coluna)).AsFloat(), 0);
    }
    EXPECT_TRUE(q.FieldByName(QStringLiteral("lbBaia")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nuBaia")).IsNull());

    ASSERT_TRUE(localiza(q, b.matriz));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mortos")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("JahDesmamados")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo")).AsInteger(), 10 - 1 - 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NascTotais")).AsInteger(), 12);
    // 2 stillborn in 12 births is 16.666..., and the rounded 16.67 lies within 0.01 of it. The
    // deaths below are measured against the 10 born alive: 1 in 10 gives 10.0, where 1 in 12 would
    // give 8.33.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PercNatimortos")).AsFloat(), 100.0 * 2 / 12, 0.01);  // two decimals
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PercMortesMaternidade")).AsFloat(), 10.0, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmSala")).AsString(), QStringLiteral("SALA 2"));

    ASSERT_TRUE(localiza(q, c.matriz));
    // In SQL a sum over no rows is NULL and would make the balance NULL too, so a litter without
    // deaths must show a real 0: 9 - 0 - 0 = 9.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("Mortos")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mortos")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo")).AsInteger(), 9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("JahDesmamados")).AsInteger(), 0);

    // with the pen setting the pen shows; the room filter and order by pen
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    mrSQLFirebird.AbreMortesMaternidade(q, QStringLiteral("9910"), {}, {}, 2);
    EXPECT_EQ(minhas(q), (std::vector<int>{vazia.matriz, c.matriz}));
    ASSERT_TRUE(localiza(q, c.matriz));
    EXPECT_EQ(q.FieldByName(QStringLiteral("lbBaia")).AsString(), QStringLiteral("Baia"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuBaia")).AsString(), QStringLiteral("2"));
}

TEST_F(MapaMaternidade, DuracaoDoPartoEPrevisaoDeDesmame) {
    const Lactante l = lactante(QStringLiteral("ND"), 10, 8);
    // The farrowing runs past midnight, from 22:00 to 03:30 on the next day. The clock times alone
    // give 3:30 - 22:00 = -18:30; the day between the two dates adds 24 hours, which makes 5:30.
    r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = dtInicioParto, dtFimParto = dtInicioParto + 1, "
                             "HoraInicioParto = '1899-12-30 22:00:00', HoraFimParto = '1899-12-30 03:30:00' WHERE cdParto = ") + s(l.parto));
    // Both bounds are 10 days and the litter is 10 days old, so the range includes its ends; the
    // later call with a lower bound of 11 finds nothing.
    mrSQLFirebird.AbreMortesMaternidade(q, {}, QStringLiteral("10"), QStringLiteral("10"), 3);
    EXPECT_EQ(minhas(q), std::vector<int>{l.matriz});
    ASSERT_TRUE(localiza(q, l.matriz));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Duracao")).AsString(), QStringLiteral("5:30"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasEmLactacaoLeitoes")).AsInteger(), 10);
    // Weaning is foreseen 21 days after birth: born 10 days ago, due in 11.
    EXPECT_EQ(q.FieldByName(QStringLiteral("PrevisaoDesmame")).AsDate(), hoje(-10 + 21));
    EXPECT_EQ(mrSQLFirebird.RetornaExpressaoDuracaoParto(), QStringLiteral("Duracao"));
    mrSQLFirebird.AbreMortesMaternidade(q, {}, QStringLiteral("11"), {}, 3);
    EXPECT_TRUE(minhas(q).empty());
}

// Every lactating sow of the room and pen goes in unmarked; only the marked ones move.
TEST_F(MapaMaternidade, LocalizacaoEmGrupo) {
    const Lactante a = lactante(QStringLiteral("LA"), 5);
    const Lactante b = lactante(QStringLiteral("LB"), 6);
    const Lactante c = lactante(QStringLiteral("LC"), 7);
    aloja(a, 9902, QStringLiteral("A''1"));  // a pen typed with an apostrophe
    aloja(b, 9902, QStringLiteral("A''1"));
    aloja(c, 9902, QStringLiteral("B"));
    const QString tabela = RetornaTabelaTemp(QStringLiteral("LocalizacaoMatriz"));

    // Here the pen is passed as typed, with one apostrophe, and must still match the stored A'1.
    // Sow c is in the same room but in pen B, so 2 rows are expected and not 3.
    mrSQLFirebird.PreencheLocalizacaoMatriz(q, QStringLiteral("9902"), QStringLiteral("A'1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE flMarcar = 'N'")).toInt(), 2);
    EXPECT_EQ(campo(tabela, QStringLiteral("nmSala"), QStringLiteral("cdMatriz"), a.matriz), QStringLiteral("SALA 2"));
    EXPECT_EQ(campo(tabela, QStringLiteral("cdParto"), QStringLiteral("cdMatriz"), b.matriz).toInt(), b.parto);

    r.Executa(QStringLiteral("UPDATE %1 SET flMarcar = 'S' WHERE cdMatriz = %2").arg(tabela).arg(a.matriz));
    // The table and key names pick the record that moves along with the sow, here her farrowing.
    // Sow b is in the temporary table too but is not marked, so she keeps room 9902 and pen A'1.
    mrSQLFirebird.AtualizaLocalizacaoMatrizes(q, QStringLiteral("emrParto"), QStringLiteral("cdParto"), QStringLiteral("9910"),
                                             QStringLiteral("C'3"));
    EXPECT_EQ(campo(QStringLiteral("emrMatriz"), QStringLiteral("cdSala"), QStringLiteral("cdMatriz"), a.matriz), QStringLiteral("9910"));
    EXPECT_EQ(campo(QStringLiteral("emrMatriz"), QStringLiteral("nuBaia"), QStringLiteral("cdMatriz"), a.matriz), QStringLiteral("C'3"));
    EXPECT_EQ(campo(QStringLiteral("emrParto"), QStringLiteral("nuBaia"), QStringLiteral("cdParto"), a.parto), QStringLiteral("C'3"));
    EXPECT_EQ(campo(QStringLiteral("emrMatriz"), QStringLiteral("cdSala"), QStringLiteral("cdMatriz"), b.matriz), QStringLiteral("9902"));
    EXPECT_EQ(campo(QStringLiteral("emrParto"), QStringLiteral("nuBaia"), QStringLiteral("cdParto"), b.parto), QStringLiteral("A'1"));
    EXPECT_EQ(campo(QStringLiteral("emrMatriz"), QStringLiteral("nuBaia"), QStringLiteral("cdMatriz"), c.matriz), QStringLiteral("B"));

    // no room and no pen: both NULL; a table name that is not a name is refused
    mrSQLFirebird.AtualizaLocalizacaoMatrizes(q, QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), {}, {});
    // The mark of a is still in the temporary table, so this second move acts on her again.
    // valor() is asked directly because campo() would show NULL as an empty text.
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)).isNull());
    EXPECT_THROW(mrSQLFirebird.AtualizaLocalizacaoMatrizes(q, QStringLiteral("emrMatriz; DROP"), QStringLiteral("cdMatriz"), {}, {}),
                 std::exception);
}

}  // namespace
