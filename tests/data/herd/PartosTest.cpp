// Farrowings: the litter's weighted mean birth data, its balance, and the farrowing lists.
#include "core/herd/Contadores.h"
#include "data/herd/ContadoresPainel.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "NinhadaTeste.h"

#include <QSignalSpy>
#include <array>
#include <cmath>
#include <optional>

namespace {

using Partos = TesteNinhadas;

// Mean birth weight and date: a farrowing on day D of 10 piglets weighing 15 kg in all,
// then on D+2 two piglets born on D-1 at 1.2 kg each from another litter.
TEST_F(Partos, NascimentoMedioPonderadoPelosRecebidos) {
    // Litter A1 weighs 1.5 kg a piglet by itself; the two received at 1.2 kg bring the mean to
    // (2.4 + 15) / 12 = 1.45. The mean birth date weighs the day numbers in the same way, and 2 of
    // 12 piglets one day older give D minus 1/6.
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 10);
    const Ninhada b = ninhada(QStringLiteral("B1"), d.addDays(-1), 11);
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoLeitegada = 15 WHERE cdParto = ") + s(a.parto));
    // The arguments are the giving litter, the receiving litter, the date of the move, the number
    // of piglets, their birth date and the weight of each.
    moveLeitoes(b.parto, a.parto, d.addDays(2), 2, d.addDays(-1), 1.2);

    int saldo = 0;
    double peso = 0, dataMedia = 0;
    QDate ultima;
    ASSERT_TRUE(mrSQLFirebird.CalculaNascimentoMedioParto(q, s(a.parto), saldo, peso, ultima, dataMedia));
    const double esperadoPeso = (2 * 1.2 + 15.0) / 12;
    const double esperadaData = (10 * DiaSerial(d) + 2 * DiaSerial(d.addDays(-1))) / 12;
    EXPECT_EQ(saldo, 12);
    // The last event is the move on D+2, not the farrowing.
    EXPECT_EQ(ultima, d.addDays(2));
    EXPECT_NEAR(peso, esperadoPeso, 1e-9);
    EXPECT_NEAR(peso, 1.45, 1e-9);
    EXPECT_NEAR(dataMedia, esperadaData, 1e-6);

    // The calculation above only returns values; this call also stores them in emrParto. Both
    // flags are off, so the sow's state must not be touched.
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), false, false));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoMedioNascimento FROM emrParto WHERE cdParto = ") + s(a.parto)).toDouble(), 1.45);
    // The column holds a whole date, so the fraction is cut off and not rounded: D minus 1/6 is
    // stored as D-1.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = ") + s(a.parto)).toDate(),
              DataDoDiaSerial(esperadaData));
    EXPECT_EQ(DataDoDiaSerial(esperadaData), d.addDays(-1));  // 1/6 of a day before D
    // the sow's state is left alone without the check flag
    EXPECT_EQ(estado(a.matriz), QStringLiteral("L"));
    // no farrowing: nothing to do
    EXPECT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, {}, true, true));
}

// Once a litter is down to zero, the next arrivals set its mean weight and birth date by
// themselves, with nothing left over from the piglets that went away.
TEST_F(Partos, LeitoesQueEntramNumaNinhadaVaziaSubstituemAsMedias) {
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 2);
    const Ninhada b = ninhada(QStringLiteral("B1"), d.addDays(-3), 9);
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoLeitegada = 3 WHERE cdParto = ") + s(a.parto));
    // both own piglets leave and, on the same date, three of another litter arrive
    moveLeitoes(a.parto, b.parto, d.addDays(1), 2, d, 1.5);
    // The order within the day matters. Leaving first gives 2 - 2 + 3 = 3 piglets with the
    // newcomers' 1.1 kg; taking the arrivals first would mix them with the litter's own 1.5 kg and
    // give (3 + 3.3) / 5 = 1.26.
    moveLeitoes(b.parto, a.parto, d.addDays(1), 3, d.addDays(-3), 1.1);
    int saldo = 0;
    double peso = 0, dataMedia = 0;
    QDate ultima;
    ASSERT_TRUE(mrSQLFirebird.CalculaNascimentoMedioParto(q, s(a.parto), saldo, peso, ultima, dataMedia));
    EXPECT_EQ(saldo, 3);
    EXPECT_NEAR(peso, 1.1, 1e-9);
    EXPECT_NEAR(dataMedia, DiaSerial(d.addDays(-3)), 1e-6);
}

// Balance of a litter: 12 born alive, 2 received, 1 donated, 1 dead, 10 weaned.
TEST_F(Partos, SaldoDaNinhada) {
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 12);
    const Ninhada b = ninhada(QStringLiteral("B1"), d, 9);
    // Named counts keep the expected sums below readable; all but two differ, so most mix-ups
    // between columns would show.
    const int vivos = 12, recebidos = 2, doados = 1, mortos = 1, desmamados = 10;
    moveLeitoes(b.parto, a.parto, d.addDays(1), recebidos, d, 1.3);
    moveLeitoes(a.parto, b.parto, d.addDays(2), doados, d, 1.3);
    morte(a.parto, d.addDays(3), mortos);
    const int desmame = r.InsereDesmame(a.matriz, a.cobertura, 1, d.addDays(21), desmamados);
    // The weaning is stored as the weaning itself and as its movement of animals; both carry the
    // same date and count.
    r.InsereMovDesmame(desmame, d.addDays(21), desmamados);

    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, s(a.parto), {}), recebidos + vivos - mortos - desmamados - doados);
    // The plain number guards the formula above it: 12 + 2 - 1 - 1 - 10 = 2. The call also leaves
    // q on the row whose parts are read next.
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, s(a.parto), {}), 2);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Vivos")).AsInteger(), vivos);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mortos")).AsInteger(), mortos);
    EXPECT_EQ(q.FieldByName(QStringLiteral("JahDesmamados")).AsInteger(), desmamados);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Doados")).AsInteger(), doados);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Recebidos")).AsInteger(), recebidos);
    // up to a date before the weaning, the weaned piglets are still there
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, s(a.parto), d.addDays(10)), recebidos + vivos - mortos - doados);
    // before the death too; the movements count whatever their date
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, s(a.parto), d.addDays(2)), recebidos + vivos - doados);

    // the walk over the events ends on the same balance, on the weaning's date
    int saldo = 0;
    double peso = 0, dataMedia = 0;
    QDate ultima;
    // This calculation goes through the events by date: 12 at birth, 14 on D+1, 13 on D+2, 12 on
    // D+3 and 2 on D+21. Its final balance has to agree with RetornaSaldoLeitoesParto.
    ASSERT_TRUE(mrSQLFirebird.CalculaNascimentoMedioParto(q, s(a.parto), saldo, peso, ultima, dataMedia));
    EXPECT_EQ(saldo, 2);
    EXPECT_EQ(ultima, d.addDays(21));
}

// A final balance that looks right is not enough: if the litter falls below zero on a date in
// between, the update returns false and writes nothing.
TEST_F(Partos, SaldoNegativoEmAlgumaDataRecusaSemGravar) {
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 5);
    const Ninhada b = ninhada(QStringLiteral("B1"), d, 9);
    // 7 leave the day after the farrowing and 5 come back later: 3 at the end, -2 between
    moveLeitoes(a.parto, b.parto, d.addDays(1), 7, d, 1.3);
    moveLeitoes(b.parto, a.parto, d.addDays(2), 5, d, 1.3);
    // Values that the calculation could not arrive at from this litter, so finding them again
    // proves that the row was not written.
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = 9.99, dtMediaNascimento = '2020-01-01' WHERE cdParto = ") + s(a.parto));
    // Both flags are on, yet the refusal comes first: the sow stays lactating and no automatic
    // weaning is created.
    EXPECT_FALSE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, true));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoMedioNascimento FROM emrParto WHERE cdParto = ") + s(a.parto)).toDouble(), 9.99);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = ") + s(a.parto)).toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(estado(a.matriz), QStringLiteral("L"));
    EXPECT_EQ(desmamesAutomaticos(a.cobertura), 0);
}

TEST_F(Partos, DoacaoNaDataDoPartoSaiDepoisDoParto) {
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 5);
    const Ninhada b = ninhada(QStringLiteral("B1"), d, 9);
    // All five leave on the day they are born. The birth must be counted first, 5 - 5 = 0; the
    // other way round the balance would pass through -5 and the calculation would be refused.
    moveLeitoes(a.parto, b.parto, d, 5, d, 1.3);
    // Starts at -1 so that the 0 checked below must come from the call.
    int saldo = -1;
    double peso = 0, dataMedia = 0;
    QDate ultima;
    EXPECT_TRUE(mrSQLFirebird.CalculaNascimentoMedioParto(q, s(a.parto), saldo, peso, ultima, dataMedia));
    EXPECT_EQ(saldo, 0);
    EXPECT_EQ(ultima, d);
}

TEST_F(Partos, ListasDePartos) {
    // real farrowings of farm 1, newest first; the nurse farrowing is not one
    mrSQLFirebird.AbrePartos(q, {}, {}, {});
    std::vector<int> codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos.push_back(static_cast<int>(q.FieldByName(QStringLiteral("cdParto")).AsInteger()));
    // The comparison covers the sequence as well as the rows, since the list promises the newest
    // first.
    EXPECT_EQ(codigos, (std::vector<int>{r.PartoM1C2, r.PartoM2C1, r.PartoM1C1}));
    // The sow and the dates together leave only her farrowing of June 14, from the mating of
    // February 20.
    mrSQLFirebird.AbrePartos(q, s(r.M1), QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtCobertura")).AsDate(), QDate(2024, 2, 20));
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoLeitegada = 15.6 WHERE cdParto = ") + s(r.PartoM1C1));
    mrSQLFirebird.AbrePartos(q, s(r.M1), QDate(2024, 6, 1), QDate(2024, 6, 30));
    // The weight of a piglet is worked out from the litter: 15.6 kg over 12 born alive gives 1.3.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PesoLeitao")).AsFloat(), 15.6 / 12, 1e-9);
    mrSQLFirebird.AbrePartos(q, {}, {}, {}, QStringLiteral("901"));
    EXPECT_TRUE(q.IsEmpty());  // the fixture's farrowings name no employee

    // nurse-sow farrowings
    ASSERT_TRUE(mrSQLFirebird.RetornaPartosMaeDeLeite(q, {}, {}, {}, QStringLiteral("P.dtInicioParto"), false));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdParto")).AsInteger(), r.PartoM2Ama);
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtDesmame")).AsDate(), QDate(2024, 7, 30));
    EXPECT_FALSE(mrSQLFirebird.RetornaPartosMaeDeLeite(q, s(r.M1), {}, {}, {}, true));

    // one farrowing by code, or the sow's last up to a date
    mrSQLFirebird.RetornaPartoMaeDeLeite(q, {}, s(r.PartoM1C1), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("flMaeDeLeite")).AsString().trimmed(), QStringLiteral("N"));
    mrSQLFirebird.RetornaPartoMaeDeLeite(q, s(r.M1), {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdParto")).AsInteger(), r.PartoM1C2);
    // The limit leaves out the sow's second farrowing, so the first becomes her last one up to
    // that date.
    mrSQLFirebird.RetornaPartoMaeDeLeite(q, s(r.M1), {}, QDate(2024, 11, 1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdParto")).AsInteger(), r.PartoM1C1);
    mrSQLFirebird.RetornaPartoMaeDeLeite(q, s(r.M2), {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdParto")).AsInteger(), r.PartoM2Ama);  // latest start, then highest cycle and code
}

TEST_F(Partos, FichaDaMatrizComCamposOpcionais) {
    // campo1 and campo2 say whether the optional columns nmCampo1 and nmCampo2 are expected to be
    // filled.
    struct Caso {
        const char* peso;
        const char* toucinho;
        bool campo1, campo2;
    };
    // The optional columns fill from the second one: with one of the two farm options on, only
    // nmCampo2 is filled; nmCampo1 needs both.
    for (const Caso c : {Caso{"S", "S", true, true}, Caso{"N", "S", false, true}, Caso{"S", "N", false, true}, Caso{"N", "N", false, false}}) {
        SCOPED_TRACE(std::string(c.peso) + c.toucinho);
        // The options come from the global ContextoGranja, so each round sets both of them and
        // takes nothing over from the one before.
        ContextoGranja.flPesoMatriz = QString::fromLatin1(c.peso);
        ContextoGranja.flEspessuraToucinhoMatriz = QString::fromLatin1(c.toucinho);
        mrSQLFirebird.RetornaFichaPartos(q, s(r.M1), {}, {}, QStringLiteral("901"), {}, {}, {}, {}, {}, QStringLiteral("DataInicio"), {});
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DataInicio")).AsDate(), QDate(2024, 6, 14));
        // From February 20 to June 14, 2024, a leap year, there are 115 days.
        EXPECT_EQ(q.FieldByName(QStringLiteral("diasGestacao")).AsInteger(), QDate(2024, 2, 20).daysTo(QDate(2024, 6, 14)));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Identificador")).AsString().trimmed(), QStringLiteral("101"));
        EXPECT_EQ(!q.FieldByName(QStringLiteral("nmCampo1")).IsNull(), c.campo1);
        EXPECT_EQ(!q.FieldByName(QStringLiteral("nmCampo2")).IsNull(), c.campo2);
    }
    mrSQLFirebird.RetornaFichaPartos(q, {}, {}, {}, {}, {}, {}, QStringLiteral("2"), {}, {}, {}, {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger(), r.M1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampoEspecificoParto")).AsString().trimmed(), QStringLiteral("Baixa Viab."));
    // The same query now gives the farm-specific column another label; only the setting has
    // changed.
    ContextoGranja.nmIntegradora = QStringLiteral("Orvisto");
    mrSQLFirebird.RetornaFichaPartos(q, {}, {}, {}, {}, {}, {}, QStringLiteral("2"), {}, {}, {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampoEspecificoParto")).AsString().trimmed(), QStringLiteral("Nasc. < 0.6 kg"));
}

TEST_F(Partos, NascimentoMedioDosMovimentos) {
    const QDate d(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("A1"), d, 9);
    const Ninhada b = ninhada(QStringLiteral("B1"), d, 9);
    // One piglet of 1 kg born on D and three of 2 kg born on D-4: four piglets, 7 kg in all, and a
    // mean birth date of D-3.
    moveLeitoes(b.parto, a.parto, d.addDays(1), 1, d, 1.0);
    moveLeitoes(b.parto, a.parto, d.addDays(2), 3, d.addDays(-4), 2.0);
    // The column name chooses the side of the movement; the destination column collects the
    // piglets that the litter received.
    mrSQLFirebird.RetornaNascimentoMedioParto(q, QStringLiteral("cdPartoDestino"), s(a.parto));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Leitoes")).AsInteger(), 4);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PesoTotal")).AsFloat(), 1 * 1.0 + 3 * 2.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data")).AsDateTime().date(),
              DataDoDiaSerial((DiaSerial(d) + 3 * DiaSerial(d.addDays(-4))) / 4));
    // The column name becomes part of the SQL, so a text that is more than a known column must end
    // in an EvdErro.
    EXPECT_THROW(mrSQLFirebird.RetornaNascimentoMedioParto(q, QStringLiteral("cdParto; DROP"), s(a.parto)), EvdErro);
}

TEST_F(Partos, MatrizesLactantesPorDiasDeParto) {
    // Dias is counted up to the current date, so the farrowings are placed relative to today and
    // not on fixed days.
    const QDate hoje = QDate::currentDate();
    const Ninhada a = ninhada(QStringLiteral("L1"), hoje.addDays(-5), 9);
    const Ninhada b = ninhada(QStringLiteral("L2"), hoje.addDays(-20), 9);
    // The list needs the summary row of each sow next to her farrowing; only the two sows given
    // one here are expected.
    r.InsereResumoMatriz(a.matriz, a.cobertura, a.parto, 1);
    r.InsereResumoMatriz(b.matriz, b.cobertura, b.parto, 1);
    mrSQLFirebird.RetornaMatrizesLactantesParto(q, {}, {}, {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed(), QStringLiteral("L1"));  // fewest days first
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 5);
    // The third argument is the least number of days: 10 leaves out L1 with 5 and keeps L2 with
    // 20.
    mrSQLFirebird.RetornaMatrizesLactantesParto(q, {}, QStringLiteral("10"), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdParto")).AsInteger(), b.parto);
    // The fourth argument is the most days allowed. L2 is at 20, so a limit of 10 leaves nothing,
    // even with her code given.
    mrSQLFirebird.RetornaMatrizesLactantesParto(q, s(b.matriz), {}, QStringLiteral("10"));
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace

namespace {

// Gives the tests a pregnant sow and a saved farrowing. gestante() prepares the rows that
// GravaParto expects to find, grava() fills the record and saves it, and the tests then read the
// farrowing, its movement, the sow and any automatic weaning from the tables.
class GravacaoParto : public TesteNinhadas {
protected:
    struct Gestante {
        int matriz, cobertura;
    };
    // Mates the sow 115 days before the planned farrowing and sets her to state 'G' in her first
    // cycle, which matches the cycle grava() saves. The tag must be new within a test.
    Gestante gestante(const QString& id, const QDate& parto) {
        Gestante g{};
        g.matriz = r.InsereMatriz(id, QDate(2024, 1, 2));
        g.cobertura = r.InsereCobertura(g.matriz, 1, parto.addDays(-115));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = ") + s(g.matriz));
        return g;
    }
    // Returns the code of the movement created for the live piglets, or the text "NULL" when there
    // was none. An invalid fim and an empty score stand for fields the user left open.
    QString grava(const QString& cdParto, const Gestante& g, const QDate& inicio, const QDate& fim, int vivos, double pesoLeitegada,
                  int abaixo = 3, std::optional<int> score = std::nullopt) {
        TParto p;
        p.cdParto = cdParto;
        p.cdCobertura = s(g.cobertura);
        p.ciclo = QStringLiteral("1");
        p.cdEmpresa = QStringLiteral("1");
        p.cdMatriz = s(g.matriz);
        p.cdTipoParto = QStringLiteral("3");
        p.cdFuncionario = QStringLiteral("901");
        p.nuBaia = QStringLiteral("B3");
        // The apostrophe checks the escaping of free text on its way into the SQL.
        p.obs = QStringLiteral("parto d'água");
        p.horaInicio = QStringLiteral("06:30");
        p.dtInicioParto = inicio;
        p.dtFimParto = fim;
        p.nuVivo = vivos;
        // Stillborn and dead at birth get different numbers, so that swapped columns would be
        // noticed. Mummified and donated piglets are not set and must be stored as 0.
        p.nuNatimorto = 1;
        p.nuMortoAoNascer = 2;
        p.nuLeitoesAbaixo = abaixo;
        p.pesoLeitegada = pesoLeitegada;
        p.scoreCorporal = score;
        QString mov;
        mrSQLFirebird.GravaParto(q, p, mov);
        return mov;
    }
    // Counts the farrowing entries in the whole table, so compare it before and after a save and
    // not with a fixed number.
    int contaP() { return contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'P'")); }
};

TEST_F(GravacaoParto, ComESemLeitoesVivos) {
    // An empty pesoMedio means that the mean weight must be NULL.
    struct Caso {
        const char* nome;
        int vivos;
        double pesoLeitegada;
        std::optional<double> pesoMedio;
        QString estado;
    };
    // With live piglets the mean is the litter weight over their number, 12.6 / 12 = 1.05. With
    // none there is nothing to divide by, and the weight itself, 2.0, is stored as the mean.
    const Caso casos[] = {
        {"vivos com peso", 12, 12.6, 12.6 / 12, QStringLiteral("L")},
        {"vivos sem peso", 10, 0, std::nullopt, QStringLiteral("L")},
        {"nenhum vivo", 0, 2.0, 2.0, QStringLiteral("V")},
    };
    const QDate d(2024, 10, 1);
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Gestante g = gestante(QStringLiteral("N%1").arg(++i), d);
        const int parto = novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"));
        const int antesP = contaP();
        const QString mov = grava(s(parto), g, d, {}, c.vivos, c.pesoLeitegada);

        // A query of its own keeps the farrowing's row at hand while the checks below run other
        // queries.
        TvdQuery p(&r.Conexao());
        p.SQL() << QStringLiteral("SELECT * FROM emrParto WHERE cdParto = ") + s(parto);
        p.Open();
        ASSERT_EQ(p.RecordCount(), 1);
        EXPECT_EQ(p.FieldByName(QStringLiteral("dtFimParto")).AsDate(), d);  // no end date: the start
        EXPECT_EQ(p.FieldByName(QStringLiteral("dtMediaNascimento")).AsDate(), d);
        EXPECT_EQ(p.FieldByName(QStringLiteral("horaInicioParto")).AsDateTime().time(), QTime(6, 30));
        EXPECT_TRUE(p.FieldByName(QStringLiteral("horaFimParto")).IsNull());
        EXPECT_TRUE(p.FieldByName(QStringLiteral("nuLeitoesAbaixo")).IsNull());  // the farm does not count them
        EXPECT_TRUE(p.FieldByName(QStringLiteral("ScoreCorporal")).IsNull());
        EXPECT_TRUE(p.FieldByName(QStringLiteral("cdSala")).IsNull());
        EXPECT_EQ(p.FieldByName(QStringLiteral("Obs")).AsString(), QStringLiteral("parto d'água"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("nuVivo")).AsInteger(), c.vivos);
        EXPECT_EQ(p.FieldByName(QStringLiteral("nuMortoAoNascer")).AsInteger(), 2);
        EXPECT_EQ(p.FieldByName(QStringLiteral("nuMumificado")).AsInteger(), 0);
        EXPECT_EQ(p.FieldByName(QStringLiteral("nuDoado")).AsInteger(), 0);
        EXPECT_EQ(p.FieldByName(QStringLiteral("Ciclo")).AsInteger(), 1);
        EXPECT_EQ(p.FieldByName(QStringLiteral("cdTipoParto")).AsInteger(), 3);
        // A weight of 0 stands for not weighed and is stored as NULL, here and in the movement.
        EXPECT_EQ(p.FieldByName(QStringLiteral("PesoLeitegada")).IsNull(), c.pesoLeitegada <= 0);
        if (c.pesoMedio) EXPECT_NEAR(p.FieldByName(QStringLiteral("PesoMedioNascimento")).AsFloat(), *c.pesoMedio, 1e-9);
        else EXPECT_TRUE(p.FieldByName(QStringLiteral("PesoMedioNascimento")).IsNull());

        EXPECT_EQ(estado(g.matriz), c.estado);
        // The pen typed in the farrowing is copied to the sow.
        EXPECT_EQ(texto(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + s(g.matriz)), QStringLiteral("B3"));
        if (c.vivos > 0) {
            // Must stop the test here: mov becomes part of the next query, and a comparison with
            // NULL would find no row.
            ASSERT_NE(mov, QStringLiteral("NULL"));
            EXPECT_EQ(contaP(), antesP + 1);
            EXPECT_EQ(p.FieldByName(QStringLiteral("cdMovAnimais")).AsString().trimmed(), mov);
            TvdQuery m(&r.Conexao());
            m.SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais = ") + mov;
            m.Open();
            ASSERT_EQ(m.RecordCount(), 1);
            EXPECT_EQ(m.FieldByName(QStringLiteral("flTipo")).AsString().trimmed(), QStringLiteral("P"));
            EXPECT_EQ(m.FieldByName(QStringLiteral("cdFase")).AsInteger(), 2);
            EXPECT_EQ(m.FieldByName(QStringLiteral("qtAnimais")).AsInteger(), c.vivos);
            // The two rows point at each other: the farrowing holds the code of the movement, and
            // the movement holds the code of the farrowing.
            EXPECT_EQ(m.FieldByName(QStringLiteral("cdRelacionado")).AsInteger(), parto);
            EXPECT_EQ(m.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), d);
            EXPECT_TRUE(m.FieldByName(QStringLiteral("cdLote")).IsNull());
            EXPECT_EQ(m.FieldByName(QStringLiteral("Peso")).IsNull(), c.pesoLeitegada <= 0);
            EXPECT_EQ(desmamesAutomaticos(g.cobertura), 0);
        } else {
            // a litter born dead: no entry, and the litter is weaned at once
            EXPECT_EQ(mov, QStringLiteral("NULL"));
            EXPECT_EQ(contaP(), antesP);
            EXPECT_TRUE(p.FieldByName(QStringLiteral("cdMovAnimais")).IsNull());
            ASSERT_EQ(desmamesAutomaticos(g.cobertura), 1);
            TvdQuery w(&r.Conexao());
            w.SQL() << QStringLiteral("SELECT * FROM emrDesmame WHERE cdCobertura = ") + s(g.cobertura);
            w.Open();
            EXPECT_EQ(w.FieldByName(QStringLiteral("dtDesmame")).AsDate(), d);
            for (const char* n : {"nuDesmamado", "nuDesclassificado", "nuRecebido", "nuDoado", "nuMorto"})
                EXPECT_EQ(w.FieldByName(QString::fromLatin1(n)).AsInteger(), 0) << n;
            EXPECT_EQ(w.FieldByName(QStringLiteral("flDesmameParcial")).AsString().trimmed(), QStringLiteral("N"));
            EXPECT_TRUE(w.FieldByName(QStringLiteral("cdLote")).IsNull());
            EXPECT_EQ(w.FieldByName(QStringLiteral("Ciclo")).AsInteger(), 1);
            // The report files this weaning under cycle 2, one past the cycle 1 of the farrowing,
            // because the sow has already moved on.
            EXPECT_EQ(valor(QStringLiteral("SELECT dtDesm FROM emrDesmameRelatorio WHERE Ciclo = 2 AND cdMatriz = ") + s(g.matriz)).toDate(), d);
        }
    }
}

// The dashboard's alert counters follow the sow's new state in the same save.
TEST_F(GravacaoParto, AvisaOPainelComAMatrizLactante) {
    const QDate d(2024, 10, 1);
    const Gestante g = gestante(QStringLiteral("P1"), d);
    // Counts the active sows of farm 1 in a given state straight from the table, as a second
    // source to hold the counters against.
    const auto conta = [&](const char* estado) {
        return int(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A' "
                                          "AND flEstadoReprodutivo = '") + QLatin1String(estado) + QLatin1Char('\'')));
    };
    // Taken after the pregnant sow is inserted, so she is part of the count and her farrowing must
    // move exactly one from 'G' to 'L'.
    const int lactantesAntes = conta("L"), gestantesAntes = conta("G");
    auto& painel = TContadoresPainel::Instancia();
    // The spy is attached after the setup, so it records only what the save sends, which must be a
    // single message.
    QSignalSpy mensagens(&painel, &TContadoresPainel::Mensagem);
    grava(s(novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"))), g, d, {}, 9, 0);
    ASSERT_EQ(mensagens.count(), 1);
    EXPECT_EQ(mensagens.at(0).at(0).toInt(), kMensagemComposicaoRebanho);
    // Position 3 holds the lactating sows and position 2 the pregnant ones.
    EXPECT_EQ(painel.Alertas()[3], lactantesAntes + 1);
    EXPECT_EQ(painel.Alertas()[2], gestantesAntes - 1);
    EXPECT_EQ(painel.Alertas()[3], conta("L"));
}

// Counted on this database and farm, the counters move by the saved sow's own change and the
// herd is not counted again (a sow written behind their back stays unseen); counted on nothing
// known, the save counts the herd.
TEST_F(GravacaoParto, PainelMudaPelaPropriaMatrizOuRecontaSemBase) {
    const QDate d(2024, 10, 1);
    const auto conta = [&](const char* estado) {
        return int(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A' "
                                          "AND flEstadoReprodutivo = '") + QLatin1String(estado) + QLatin1Char('\'')));
    };
    auto& painel = TContadoresPainel::Instancia();
    // Both sows exist before the counters are taken, so their changes are measured against a base
    // that includes them.
    const Gestante lactante = gestante(QStringLiteral("Q1"), d), vazia = gestante(QStringLiteral("Q2"), d);
    AtualizaContadoresAlerta(q);
    // A copy, since the counters themselves change with each save below.
    const std::array<int, 4> base = painel.Alertas();
    ASSERT_EQ(base[2], conta("G"));
    gestante(QStringLiteral("Q3"), d);  // unseen by the counters
    QSignalSpy mensagens(&painel, &TContadoresPainel::Mensagem);
    grava(s(novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"))), lactante, d, {}, 9, 0);
    // One sow goes from pregnant to lactating. A new count would also have found Q3 and left the
    // pregnant figure at base[2], so the -1 proves that only the difference was applied.
    EXPECT_EQ(painel.Alertas(), (std::array<int, 4>{base[0], base[1], base[2] - 1, base[3] + 1}));
    // no live piglet: weaned at once, an empty sow of one cycle
    grava(s(novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"))), vazia, d, {}, 0, 0);
    // The second sow ends up empty and goes to position 1, which leaves the pregnant figure two
    // below the base.
    EXPECT_EQ(painel.Alertas(), (std::array<int, 4>{base[0], base[1] + 1, base[2] - 2, base[3] + 1}));
    EXPECT_EQ(mensagens.count(), 2);

    painel.AtualizaAlertas({0, 0, 0, 0});  // counted on nothing known
    grava(s(novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"))), gestante(QStringLiteral("Q4"), d), d, {}, 7, 0);
    // Positions 0 and 1 share the empty sows between them, so together they must equal the number
    // in state 'V'. Q3 is counted this time, as the comparison with the table shows.
    EXPECT_EQ(painel.Alertas()[1], conta("V") - painel.Alertas()[0]);
    EXPECT_EQ(painel.Alertas()[2], conta("G"));
    EXPECT_EQ(painel.Alertas()[3], conta("L"));
}

TEST_F(GravacaoParto, CamposOpcionaisDaGranja) {
    const QDate d(2024, 10, 1);
    // With this farm option on, the low-viability piglets are stored; in the test above, without
    // it, the same column stays NULL.
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("S");
    struct Caso {
        int abaixo;
        int esperado;
    };
    int i = 0;
    // A count of 0 is kept as 0, and a negative one is stored as 0 too.
    for (const Caso c : {Caso{3, 3}, Caso{0, 0}, Caso{-1, 0}}) {
        const Gestante g = gestante(QStringLiteral("V%1").arg(++i), d);
        const int parto = novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"));
        grava(s(parto), g, d, d.addDays(1), 9, 13.5, c.abaixo, 4);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT nuLeitoesAbaixo FROM emrParto WHERE cdParto = ") + s(parto)), c.esperado);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT ScoreCorporal FROM emrParto WHERE cdParto = ") + s(parto)), 4);
        // An end date that is given is stored as it is; only a missing one falls back to the
        // start.
        EXPECT_EQ(valor(QStringLiteral("SELECT dtFimParto FROM emrParto WHERE cdParto = ") + s(parto)).toDate(), d.addDays(1));
    }
}

// A body score of 0 is a score the user chose; only no choice at all is stored as NULL.
TEST_F(GravacaoParto, ScoreCorporalZeroEhGravado) {
    const QDate d(2024, 10, 1);
    // An optional is needed because an int alone could not tell a score of 0 from no choice.
    struct Caso {
        const char* nome;
        std::optional<int> score;
    };
    int i = 0;
    for (const Caso& c : {Caso{"zero", 0}, Caso{"tres", 3}, Caso{"sem escolha", std::nullopt}}) {
        SCOPED_TRACE(c.nome);
        const Gestante g = gestante(QStringLiteral("Z%1").arg(++i), d);
        const int parto = novoCodigo(QStringLiteral("emrParto"), QStringLiteral("cdParto"));
        grava(s(parto), g, d, {}, 9, 13.5, 0, c.score);
        // Read as a QVariant, because the case without a choice needs isNull().
        const QVariant v = valor(QStringLiteral("SELECT ScoreCorporal FROM emrParto WHERE cdParto = ") + s(parto));
        if (c.score) EXPECT_EQ(v.toInt(), *c.score);
        else EXPECT_TRUE(v.isNull());
    }
}

TEST_F(GravacaoParto, FalhaNoMeioNaoDeixaLinhaAposRollback) {
    const QDate d(2024, 10, 1);
    // With 8 live piglets the row written before the farrowing is the movement; with none it is
    // the automatic weaning. Both routes must be undone.
    for (const int vivos : {8, 0}) {
        SCOPED_TRACE(vivos);
        const Gestante g = gestante(QStringLiteral("F%1").arg(vivos), d);
        const int movimentos = contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1"));
        const int desmames = contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("1=1"));
        // The test opens the transaction itself, so the rows written by the failed save remain
        // visible until the rollback.
        r.Conexao().BeginTrans();
        // the code of an existing farrowing: the emrParto row is refused after the rows before it
        EXPECT_THROW(grava(s(r.PartoM1C1), g, d, {}, vivos, 10), EvdErroBanco);
        // Exactly one row more across both tables shows that the failure came midway; without it,
        // the checks after the rollback would prove nothing.
        EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1")) + contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("1=1")),
                  movimentos + desmames + 1);
        r.Conexao().RollbackTrans();
        EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1")), movimentos);
        EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("1=1")), desmames);
        EXPECT_EQ(contaLinhas(QStringLiteral("emrParto"), QStringLiteral("cdMatriz = ") + s(g.matriz)), 0);
        // The sow is still pregnant, so no change of state outlives the rollback either.
        EXPECT_EQ(estado(g.matriz), QStringLiteral("G"));
    }
}

}  // namespace

namespace {

using EstadoAposParto = TesteNinhadas;

TEST_F(EstadoAposParto, LactanteOuVaziaNaSalaEBaia) {
    // The room must exist before the sows below are placed in it.
    r.InsereSala(77, 2);
    // Number of piglets, room and pen are passed as text, as the method takes them; an empty room
    // or pen must be stored as NULL.
    struct Caso {
        const char* vivos;
        const char* sala;
        const char* baia;
        bool vazia;
    };
    for (const Caso c : {Caso{"0", "", "", true}, Caso{"7", "77", "B9", false}}) {
        SCOPED_TRACE(c.vivos);
        const int m = r.InsereMatriz(QStringLiteral("E") + QLatin1String(c.vivos), QDate(2024, 1, 2));
        // Starts the sow with a pen and a room, so that the case with empty texts shows that they
        // are cleared and not merely left unset.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuBaia = 'X', cdSala = 77 WHERE cdMatriz = ") + s(m));
        // Starts at the opposite of the expected value, so the check passes only if the call sets
        // it.
        bool ficouVazia = !c.vazia;
        mrSQLFirebird.AtualizaEstadoMatriz(q, QStringLiteral("1"), s(m), QString::fromLatin1(c.vivos), QString::fromLatin1(c.sala),
                                           QString::fromLatin1(c.baia), ficouVazia);
        EXPECT_EQ(ficouVazia, c.vazia);
        EXPECT_EQ(estado(m), c.vazia ? QStringLiteral("V") : QStringLiteral("L"));
        EXPECT_EQ(texto(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + s(m)), QString::fromLatin1(c.baia));
        // The text read above is empty for NULL and for "" alike; this check makes sure that an
        // empty pen is really NULL.
        EXPECT_EQ(valor(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + s(m)).isNull(), *c.baia == 0);
        const QVariant sala = valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = ") + s(m));
        if (*c.sala == 0) EXPECT_TRUE(sala.isNull());
        else EXPECT_EQ(sala.toString(), QString::fromLatin1(c.sala));
    }
    // another farm's sow is not touched
    bool ficouVazia = false;
    mrSQLFirebird.AtualizaEstadoMatriz(q, QStringLiteral("1"), s(r.M201), QStringLiteral("0"), {}, {}, ficouVazia);
    EXPECT_EQ(estado(r.M201), QStringLiteral("V"));
    // The sow of farm 2 is already empty, so the call with 0 piglets could not show a change. With
    // 3 she would become lactating if the farm were not compared.
    mrSQLFirebird.AtualizaEstadoMatriz(q, QStringLiteral("1"), s(r.M201), QStringLiteral("3"), {}, {}, ficouVazia);
    EXPECT_EQ(estado(r.M201), QStringLiteral("V"));
}

}  // namespace
