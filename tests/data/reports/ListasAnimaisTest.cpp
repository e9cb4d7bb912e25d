// The herd lists over animals written here with ages and days counted from today: sows by
// state, gilts, boars, the anoestrus list, the registered heats and the worksheet group
// filled with every gilt.
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLListasAnimais.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TL = TmrSQLListasAnimais;
// Read once when the program loads, so the dates written to the tables and the dates expected from
// the lists count from the same day.
const QDate hoje = QDate::currentDate();

// Shared base of the list tests: the helpers write animals through r, each list is opened in q,
// and coluna reads q back. The fixtures for covered sows and for boars build on it and add their
// own herd.
class ListasAnimais : public TTesteRelatorios {
protected:
    // The UPDATE has no WHERE and reaches every sow present at that moment, so it must run before
    // a test writes its own. That is why the derived fixtures call this SetUp first and insert
    // afterwards.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // the fixture's animals are culled here: the lists show only the gilts written below
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D'"));
    }
    // An active empty gilt of farm 1, `idade` days old, with her row of the sow summary table.
    int marra(const QString& id, int idade) {
        // Entry is 30 days ago whatever the age, and the birth date is set afterwards to match
        // `idade`: marra("A1", 260) was born 260 days ago and came in at 230 days old. Tests that
        // need another entry date change it themselves.
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2")
                      .arg(hoje.addDays(-idade).toString(Qt::ISODate))
                      .arg(m));
        // UPDATE OR INSERT with MATCHING leaves one summary row per gilt, whether or not inserting
        // the animal had already made one.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, flUltimaOperacao) VALUES (%1, 'D') MATCHING (cdMatriz)")
                      .arg(m));
        return m;
    }
    // Writes a heat as an occurrence of type 5 and then its number. `numero` goes into the SQL as
    // it stands, so "NULL" gives a heat without a number, which a plain int could not express.
    void cio(int m, const QDate& data, const QString& numero) {
        const int o = r.InsereOcorrencia(m, 5, data);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET CioMarra = %1 WHERE cdOcorrencia = %2").arg(numero).arg(o));
    }
    // A sow of farm 1 entered long ago in the state and parity given.
    int matriz(const QString& id, QChar estado, int ciclos) {
        // Entry 400 days back leaves room for the whole history the tests write: the oldest
        // covering is 140 days ago, well after the sow came in.
        const int m = r.InsereMatriz(id, hoje.addDays(-400));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3").arg(estado).arg(ciclos).arg(m));
        return m;
    }
    void abre(const QStringList& sql) { Abre(sql.join(QLatin1Char('\n'))); }
    // Reads one column over all rows of q, in the order the list gave them, so comparing the
    // result checks the sorting too. It leaves q past the last row: a test that then reads single
    // fields must call q.First() again.
    QStringList coluna(const QString& nome) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next()) v << q.FieldByName(nome).AsString().trimmed();
        return v;
    }
};

// L0 stays a gilt, while L1, L2 and L3 have 1, 2 and 2 parities. Asking for cycle 2 with the gilts
// included must bring L0 beside L2 and L3 and leave out L1.
TEST_F(ListasAnimais, CicloComMarrasListaAsMatrizesDoCicloETodasAsMarras) {
    marra(QStringLiteral("L0"), 250);
    // These begin as gilts like L0 and become gestating sows only through the update of nuCiclos
    // and the state.
    for (const auto& [id, ciclos] : {std::pair{"L1", 1}, std::pair{"L2", 2}, std::pair{"L3", 2}}) {
        const int m = marra(QString::fromLatin1(id), 600);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = 'G' WHERE cdMatriz = %2").arg(ciclos).arg(m));
    }
    TL::RetornaListaMatrizes(q, QStringLiteral("2"), QString(), QString(), QStringLiteral("S"), QStringLiteral("N"), 10, QString());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"L0", "L2", "L3"}));
    EXPECT_EQ(coluna(QStringLiteral("nmEstadoReprodutivo")), QStringList({"Vazia", "Gestante", "Gestante"}));
    // An empty cycle means every parity, but with the gilts switched off L0 must go even though no
    // cycle excludes her.
    TL::RetornaListaMatrizes(q, QString(), QString(), QString(), QStringLiteral("N"), QStringLiteral("N"), 0, QString());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"L1", "L2", "L3"}));
}

TEST_F(ListasAnimais, AnestroUmaLinhaPorMarraSemCioComAUltimaOcorrencia) {
    const int a = marra(QStringLiteral("A1"), 260);
    marra(QStringLiteral("A2"), 250);
    const int comCio = marra(QStringLiteral("A3"), 270);
    marra(QStringLiteral("A4"), 100);  // younger than the anoestrus age
    // two occurrences of other kinds must not repeat the gilt
    r.InsereOcorrencia(a, 3, hoje.addDays(-20));
    // The later of the two occurrences; its date, 10 days ago, is the one the list must show for
    // A1.
    r.InsereOcorrencia(a, 4, hoje.addDays(-10));
    r.InsereOcorrencia(comCio, 3, hoje.addDays(-5));
    // This heat is older than A3's last occurrence (40 days against 5) and has no number, and it
    // must still keep her off the list. Looking at the latest occurrence alone would wrongly let
    // her in.
    cio(comCio, hoje.addDays(-40), QStringLiteral("NULL"));

    // Anoestrus age 200, no maximum age (0) and covering age 230. A4, at 100 days, is too young,
    // and A3 has a heat.
    TL::RetornaMarrasEmAnestro(q, 200, 0, 230, QString(), 1);
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"A1", "A2"}));  // the oldest first
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtOcorrencia")).Value().toDate(), hoje.addDays(-10));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Idade")).AsInteger(), 260);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 60);  // past the covering age: age - anoestrus age
    // Birth plus the covering age: 260 days ago plus 230 gives 30 days ago, so the expected
    // covering may lie in the past.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Prev1Cobertura")).Value().toDate(), hoje.addDays(-260 + 230));
    q.Next();
    // A2 has no occurrence at all; she must still be listed, with an empty date.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("dtOcorrencia")).Value().isNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 50);

    // the maximum age and the covering age bound what is counted
    TL::RetornaMarrasEmAnestro(q, 200, 255, 255, QString(), 0);
    // With the maximum at 255, A1 at 260 days drops out and A2 at 250 stays.
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"A2"}));
    q.First();
    // A2 has not reached the covering age of 255, so her days are 0 and not 250 - 200 = 50 as in
    // the first call.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 0);
}

// C1 has one heat without a number and one numbered 2. Filtering by "1" must find her through the
// unnumbered one, although its caption is the one for heats above the sixth.
TEST_F(ListasAnimais, CioSemNumeroEhPrimeiroNoFiltroMasLegendadoAcimaDoSexto) {
    const int m = marra(QStringLiteral("C1"), 240);
    cio(m, hoje.addDays(-30), QStringLiteral("NULL"));
    cio(m, hoje.addDays(-9), QStringLiteral("2"));
    const int outra = marra(QStringLiteral("C2"), 300);
    cio(outra, hoje.addDays(-3), QStringLiteral("1"));

    // Zero ages and null dates leave those bounds open, so the heat number alone filters here.
    TL::RetornaCiosMarras(q, QStringLiteral("1"), 0, 0, QDate(), QDate());
    std::map<QString, QString> legenda;
    std::map<QString, QDate> previsao;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed();
        if (!id.startsWith(QLatin1Char('C'))) continue;  // the fixture's gilt heat of any situation
        legenda[id] = q.FieldByName(QStringLiteral("CioPrevisto")).AsString().trimmed();
        previsao[id] = q.FieldByName(QStringLiteral("DataPrevisao")).Value().toDate();
    }
    // The map is keyed by animal, so this counts gilts and not rows; it also guards the lookups
    // below, since operator[] would quietly add an empty entry for a missing gilt.
    ASSERT_EQ(legenda.size(), 2u);
    EXPECT_EQ(legenda["C1"], QStringLiteral("Acima do Sexto"));
    EXPECT_EQ(previsao["C1"], hoje.addDays(-30));  // no number: the entry date
    EXPECT_EQ(legenda["C2"], QStringLiteral("Primeiro"));
    // A numbered heat is forecast 21 days on: from 3 days ago to 18 days from now.
    EXPECT_EQ(previsao["C2"], hoje.addDays(-3 + 21));

    // the second heat, by its age at the heat (240 - 9 = 231 days) and its dates
    TL::RetornaCiosMarras(q, QStringLiteral("2"), 231, 231, hoje.addDays(-9), hoje.addDays(-9));
    EXPECT_EQ(coluna(QStringLiteral("CioPrevisto")), QStringList({"Segundo"}));
    // No heat number, a minimum age of 232 and no end date. C1's heats were at 210 and 231 days of
    // age and fall short; C2's was at 297.
    TL::RetornaCiosMarras(q, QString(), 232, 0, hoje.addDays(-60), QDate());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"C2"}));
}

// G1 is in the group beforehand with order 1 and must keep it. G2 is added by the first call, and
// the second call must find nothing left to add.
TEST_F(ListasAnimais, MoverTodasAsMarrasDuasVezesIncluiCadaUmaUmaVez) {
    const int ja = marra(QStringLiteral("G1"), 300);
    const int nova = marra(QStringLiteral("G2"), 280);
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Marra, Ordem) VALUES (%1, 1, 'G1', 1)").arg(ja));

    TL::InsereMarrasGrupoFormulario(q);
    TL::InsereMarrasGrupoFormulario(q);
    Abre(QStringLiteral("SELECT cdMarra, Marra, Ordem FROM emrGrupoFormularioMarra ORDER BY Ordem"));
    EXPECT_EQ(coluna(QStringLiteral("cdMarra")), QStringList({QString::number(ja), QString::number(nova)}));
    EXPECT_EQ(coluna(QStringLiteral("Marra")), QStringList({"G1", "G2"}));
    // Gilts added by the move get the order 9999999, which puts them after those already placed by
    // hand.
    EXPECT_EQ(coluna(QStringLiteral("Ordem")), QStringList({"1", "9999999"}));
}

// Covered sows: gestating, or lactating and covered again, while their last covering has no
// farrowing; the parity with the attempts of the covering's cycle and the boars of the services.
class ListasGestantes : public ListasAnimais {
protected:
    // Five sows, three that belong in the list (G2, LC, G3) and two that do not (GP, VA), each of
    // the latter failing a different condition.
    void SetUp() override {
        ListasAnimais::SetUp();
        r.InsereSala(71, 1);
        r.InsereSala(72, 1);
        r02 = r.InsereReprodutor(QStringLiteral("R02"), hoje.addDays(-500));
        // parity 1, cycle 2 served twice: a return to heat after the first service
        repetida = matriz(QStringLiteral("G2"), QLatin1Char('G'), 1);
        // Both coverings carry cycle 2, which makes them two attempts of one cycle; the list must
        // show the later one, 30 days ago.
        r.InsereCobertura(repetida, 2, hoje.addDays(-51));
        const int c = r.InsereCobertura(repetida, 2, hoje.addDays(-30));
        r.InsereMonta(c, 1, hoje.addDays(-30));
        const int m2 = r.InsereMonta(c, 2, hoje.addDays(-29));
        // The second service gets another boar, while the first keeps the one InsereMonta gave it,
        // so the list has two different boars to join as "R01-R02".
        r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2").arg(r02).arg(m2));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdSala = 71 WHERE cdCobertura = %1").arg(c));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 71, nuBaia = '4' WHERE cdMatriz = %1").arg(repetida));
        // covered again while nursing her litter
        const int lc = matriz(QStringLiteral("LC"), QLatin1Char('L'), 1);
        const int c1 = r.InsereCobertura(lc, 1, hoje.addDays(-140));
        // The farrowing closes the covering of cycle 1. The one of cycle 2, three days ago, has
        // none, and that is what puts her among the covered sows.
        r.InserePartos(lc, c1, 1, hoje.addDays(-25), 11);
        r.InsereCobertura(lc, 2, hoje.addDays(-3));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flLactanteCoberta = 'S' WHERE cdMatriz = %1").arg(lc));
        // parity 3, the sow's own room 72, the covering's room unknown
        const int g3 = matriz(QStringLiteral("G3"), QLatin1Char('G'), 3);
        r.InsereCobertura(g3, 4, hoje.addDays(-100));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 72 WHERE cdMatriz = %1").arg(g3));
        // still marked gestating, but her last covering already farrowed
        const int gp = matriz(QStringLiteral("GP"), QLatin1Char('G'), 1);
        // The inner call inserts the covering first and hands its key to the farrowing, so the two
        // rows are linked.
        r.InserePartos(gp, r.InsereCobertura(gp, 1, hoje.addDays(-130)), 1, hoje.addDays(-15), 10);
        // empty after an abortion: the covering has no farrowing but she is not gestating
        const int v = matriz(QStringLiteral("VA"), QLatin1Char('V'), 1);
        r.InsereCobertura(v, 2, hoje.addDays(-60));
        r.InsereOcorrencia(v, 4, hoje.addDays(-20));
    }
    // Opens the list in q and returns its ids; empty texts leave a filter off. The cursor ends
    // past the last row, as with coluna.
    QStringList lista(const QString& ciclo, const QString& minimo, const QString& maximo, bool repetidas, int ordem,
                      const QString& sala) {
        TL::AbreListaMatrizesGestantes(q, ciclo, minimo, maximo, QString(), QString(), repetidas, ordem, sala);
        return coluna(QStringLiteral("IDMatriz"));
    }
    int r02 = 0, repetida = 0;
};

TEST_F(ListasGestantes, SoCobertasSemPartoComTentativasEMachos) {
    // Order 0 sorts by id. The asterisk marks the lactating sow that was covered again, and GP and
    // VA are absent.
    EXPECT_EQ(lista({}, {}, {}, false, 0, {}), QStringList({"G2", "G3", "LC*"}));
    // ASSERT, because the field checks below go by position: G3 (100 days) first, G2 (30) second,
    // LC (3) last.
    ASSERT_EQ(lista({}, {}, {}, false, 1, {}), QStringList({"G3", "G2", "LC*"}));  // the oldest covering first
    q.First();
    q.Next();
    // Parity, then attempts: one parity and two coverings in cycle 2.
    EXPECT_EQ(Coluna(QStringLiteral("CicloMatriz")).toString(), QStringLiteral("1/2"));
    EXPECT_EQ(Coluna(QStringLiteral("dtInicial")).toDate(), hoje.addDays(-30));
    EXPECT_EQ(Coluna(QStringLiteral("Dias")).toInt(), 30);
    EXPECT_EQ(Coluna(QStringLiteral("Previsao")).toDate(), hoje.addDays(-30 + 114));  // the farm's 114.9 days, whole days
    EXPECT_EQ(Coluna(QStringLiteral("SalaBaia")).toString(), QStringLiteral("SALA 71-4"));
    EXPECT_EQ(Coluna(QStringLiteral("Tentativas")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("Machos")).toString(), QStringLiteral("R01-R02"));
    EXPECT_TRUE(Coluna(QStringLiteral("CampoAuxiliar2")).isNull());
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("CicloMatriz")).toString(), QStringLiteral("3/1"));
    // The covering of G3 has no room, so nmSala stays empty although the sow herself is in room
    // 72. The filter by room, tested below, does find her by her own room.
    EXPECT_EQ(Coluna(QStringLiteral("nmSala")).toString(), QString());
    q.Last();
    // Only the attempts of the last covering's cycle count: LC has two coverings in all, but one
    // of them belongs to cycle 1.
    EXPECT_EQ(Coluna(QStringLiteral("CicloMatriz")).toString(), QStringLiteral("1/1"));
}

TEST_F(ListasGestantes, Filtros) {
    struct Caso {
        const char* nome;
        QString ciclo, minimo, maximo;
        bool repetidas;
        QString sala;
        QStringList esperadas;
    };
    // The day limits sit on the sows' own figures, G2 at 30 days, G3 at 100 and LC at 3. Both
    // limits are inclusive: 30 to 100 keeps G2 and G3, while a minimum of 31 drops G2.
    const Caso casos[] = {
        {"dias de 30 a 100", {}, "30", "100", false, {}, {"G2", "G3"}},
        {"mais de 30 dias", {}, "31", {}, false, {}, {"G3"}},
        {"ate 29 dias", {}, {}, "29", false, {}, {"LC*"}},
        {"ciclo 3", "3", {}, {}, false, {}, {"G3"}},
        {"repetidas", {}, {}, {}, true, {}, {"G2"}},
        {"sala da matriz", {}, {}, {}, false, "72", {"G3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.ciclo, c.minimo, c.maximo, c.repetidas, 0, c.sala), c.esperadas);
    }
    // The cycle arrives as text; anything that is not a number must end in EvdErro and not in a
    // list.
    EXPECT_THROW(lista(QStringLiteral("1 OR 1=1"), {}, {}, false, 0, {}), EvdErro);
}

// The farm checks read the list without its detail columns as a derived table.
TEST_F(ListasGestantes, SemDetalhesComoTabelaDerivada) {
    QStringList sql{QStringLiteral("SELECT X.IDMatriz, X.CicloMatriz, X.SalaBaia, X.Dias, X.Previsao FROM (")};
    // The call appends its SELECT to the lines already in `sql`, so the opening parenthesis goes
    // in before it and the closing one after. The outer SELECT names its five columns, and fails
    // to open if one of them is missing without the details.
    TL::RetornaListaMatrizesGestantes(sql, {}, QStringLiteral("31"), {}, {}, {}, false, false, 1, {});
    sql << QStringLiteral(") X");
    abre(sql);
    EXPECT_EQ(coluna(QStringLiteral("IDMatriz")), QStringList({"G3"}));
    EXPECT_EQ(q.FieldCount(), 5);
}

TEST_F(ListasGestantes, LactantesComDetalhes) {
    TL::AbreListaMatrizesLactantes(q, {}, {}, {}, {}, {}, 0, {});
    EXPECT_EQ(coluna(QStringLiteral("IDMatriz")), QStringList({"LC *"}));
    q.First();
    // Entry 400 days ago plus the 200 days of age at which InsereMatriz brings a sow in.
    EXPECT_EQ(Coluna(QStringLiteral("Idade")).toInt(), 400 + 200);
    // Counted from the farrowing 25 days ago, not from the new covering 3 days ago.
    EXPECT_EQ(Coluna(QStringLiteral("Dias")).toInt(), 25);
}

// The gilt list: captions of the entry reason, state and situation, and the days past the
// expected first covering, counted from birth for a gilt that came in as a gilt.
TEST_F(ListasAnimais, ListaDeMarras) {
    // Must be set before the list is opened: the days past the expected covering and the "220
    // dias" caption both come from it.
    ContextoGranja.IdadeCoberturaLeitoa_R = 220;
    const int p1 = marra(QStringLiteral("P1"), 250);
    const int p2 = marra(QStringLiteral("P2"), 200);
    const int p3 = marra(QStringLiteral("P3"), 300);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0, flMotivoEntrada = 'R' WHERE cdMatriz = %1").arg(p1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0, dtEntrada = '%1' WHERE cdMatriz = %2")
                  .arg(hoje.addDays(-60).toString(Qt::ISODate))
                  .arg(p2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flMotivoEntrada = 'A', flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(p3));
    // One parity makes S1 a sow; she must not appear among the gilts in spite of being made by the
    // same helper.
    const int porca = marra(QStringLiteral("S1"), 500);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(porca));

    TL::AbreListaMarras(q, {}, {}, {}, {}, {}, 0);
    ASSERT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"P1", "P2", "P3"}));
    struct Esperado {
        const char* id;
        int diasVazia;
        const char *motivo, *estado;
    };
    // P1 was a gilt at entry, so 250 - 220 = 30 days. P2 gives 200 - 220 = -20, shown as 0. P3
    // came in 30 days ago and counts from there; from birth she would show 80.
    const Esperado esperados[] = {
        {"P1", 250 - 220, "Reposição", "Vazia"},
        {"P2", 0, "Substituição", "Vazia"},  // 20 days before her first covering is due
        {"P3", 30, "Aumento de plantel", "Gestação"},  // not a gilt at entry: due since her entry
    };
    // Reading the ids left q past the end. The loop then moves one row per entry, so the expected
    // rows must stay in the order P1, P2, P3 checked above.
    q.First();
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(Coluna(QStringLiteral("DiasVazia")).toInt(), e.diasVazia);
        EXPECT_EQ(Coluna(QStringLiteral("MotivoEntrada")).toString(), QString::fromUtf8(e.motivo));
        EXPECT_EQ(Coluna(QStringLiteral("EstadoReprodutivo")).toString(), QString::fromUtf8(e.estado));
        EXPECT_EQ(Coluna(QStringLiteral("Situacao")).toString(), QStringLiteral("Ativa"));
        EXPECT_EQ(Coluna(QStringLiteral("Idade1Cobertura")).toString(), QStringLiteral("220 dias"));
        q.Next();
    }

    struct Caso {
        const char* nome;
        QString marra, minimo, maximo;
        int ordem;
        QStringList esperadas;
    };
    // Order 1 puts the earliest birth first and order 2 the earliest entry. P2 came in 60 days
    // ago, P1 and P3 both 30 days ago, and that tie is expected in id order.
    const Caso casos[] = {
        {"idade de 250 a 299", {}, "250", "299", 0, {"P1"}},
        {"uma marra", QString::number(p3), {}, {}, 0, {"P3"}},
        {"por nascimento", {}, {}, {}, 1, {"P3", "P1", "P2"}},
        {"por entrada", {}, {}, {}, 2, {"P2", "P1", "P3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TL::AbreListaMarras(q, c.marra, {}, {}, c.minimo, c.maximo, c.ordem);
        EXPECT_EQ(coluna(QStringLiteral("Matriz")), c.esperadas);
    }
}

// Active and culled boars; a boar with any sale record is in neither list.
class ListasReprodutores : public ListasAnimais {
protected:
    void SetUp() override {
        ListasAnimais::SetUp();
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'M'"));  // the fixture's boar
        // The new cause takes the highest key, or 1 in an empty table. descarte finds it again by
        // MAX(cdCausa), so no other cause may be added after it.
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flReprodutor, flSituacao) "
                                 "SELECT COALESCE(MAX(cdCausa), 0) + 1, 'PATAS', 'S', 'A' FROM emrCausa"));
        a1 = macho(QStringLiteral("A1"), 100, 'A');
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtNascimento = '%1', flUtilizadoEmInseminacao = 'S' WHERE cdReprodutor = %2")
                      .arg(hoje.addDays(-400).toString(Qt::ISODate))
                      .arg(a1));
        const int a2 = macho(QStringLiteral("A2"), 50, 'A');
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = %1").arg(a2));
        const int a3 = macho(QStringLiteral("A3"), 20, 'A');
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flRufiao = 'S' WHERE cdReprodutor = %1").arg(a3));
        r.InsereVenda(0, hoje.addDays(-5), {}, macho(QStringLiteral("AV"), 70, 'A'));  // sold, situation not yet changed
        descarte(macho(QStringLiteral("D1"), 300, 'D'), hoje.addDays(-10));
        // Culled and also sold; the key is kept because both records need it.
        const int dv = macho(QStringLiteral("DV"), 300, 'D');
        descarte(dv, hoje.addDays(-12));
        r.InsereVenda(0, hoje.addDays(-8), {}, dv);
    }
    // The semen and teaser flags are written as 'N' from the start, so each boar in SetUp differs
    // from the others only by the flag it turns on.
    int macho(const QString& id, int diasEntrada, char situacao) {
        const int k = r.InsereReprodutor(id, hoje.addDays(-diasEntrada));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = '%1', flEhSemen = 'N', flRufiao = 'N' WHERE cdReprodutor = %2")
                      .arg(QLatin1Char(situacao))
                      .arg(k));
        return k;
    }
    void descarte(int reprodutor, const QDate& data) {
        // No sow (0): the occurrence belongs to the boar passed last.
        const int o = r.InsereOcorrencia(0, 2, data, {}, reprodutor);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = (SELECT MAX(cdCausa) FROM emrCausa) WHERE cdOcorrencia = %1").arg(o));
    }
    QStringList lista(bool semSemen, bool descartados, bool semRufiao, int ordem) {
        TL::RetornaListaReprodutores(q, {}, {}, semSemen, descartados, semRufiao, ordem);
        return coluna(QStringLiteral("IDReprodutor"));
    }
    int a1 = 0;
};

TEST_F(ListasReprodutores, AtivosEDescartadosSemVendidos) {
    struct Caso {
        const char* nome;
        bool semSemen, descartados, semRufiao;
        int ordem;
        QStringList esperados;
    };
    // AV must be missing from the active boars though his situation is still 'A', and DV from the
    // culled ones: the sale record decides. In order 1, A2 (in 50 days ago) comes before A1 (100),
    // and A3 is out as a teaser.
    const Caso casos[] = {
        {"ativos", false, false, false, 0, {"A1", "A2", "A3"}},
        {"sem semen", true, false, false, 0, {"A1", "A3"}},
        {"sem rufiao, entrada mais recente primeiro", false, false, true, 1, {"A2", "A1"}},
        {"descartados", false, true, false, 0, {"D1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.semSemen, c.descartados, c.semRufiao, c.ordem), c.esperados);
    }
    // Reads the list left open by the last case, the culled boars, so that case must stay last in
    // the table.
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("dtOcorrencia")).toDate(), hoje.addDays(-10));
    EXPECT_EQ(Coluna(QStringLiteral("nmCausa")).toString(), QStringLiteral("PATAS"));

    // Reopens the active boars for the checks below; value(0) gives an empty text on an empty
    // list, where at(0) would stop the test program.
    ASSERT_EQ(lista(false, false, false, 0).value(0), QStringLiteral("A1"));
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("dtEntrada")).toString(), hoje.addDays(-100).toString(QStringLiteral("dd/MM/yy")));
    EXPECT_EQ(Coluna(QStringLiteral("Idade")).toInt(), 400);
    EXPECT_EQ(Coluna(QStringLiteral("UsadoIA")).toString(), QStringLiteral("X"));
    EXPECT_EQ(Coluna(QStringLiteral("Semen")).toString(), QString());
    // Outside the multiplier edition the column exists but holds null.
    EXPECT_TRUE(Coluna(QStringLiteral("TotalCoberturas")).isNull());
    q.Next();
    // A2 was given no birth date, unlike A1.
    EXPECT_TRUE(Coluna(QStringLiteral("dtNascimento")).isNull());
    EXPECT_EQ(Coluna(QStringLiteral("Semen")).toString(), QStringLiteral("X"));
    EXPECT_EQ(Coluna(QStringLiteral("Semen2")).toString(), QStringLiteral("Sêmen"));
}

// The multiplier edition counts each boar's coverings.
TEST_F(ListasReprodutores, CoberturasNaMultiplicadora) {
    const int m = marra(QStringLiteral("X1"), 300);
    for (int ciclo : {1, 2}) {
        const int c = r.InsereCobertura(m, ciclo, hoje.addDays(-ciclo));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdReprodutor = %1 WHERE cdCobertura = %2").arg(a1).arg(c));
    }
    // The edition decides whether the coverings are counted, so it has to be set before the list
    // is opened.
    vdAplicacao.SetSistema(QStringLiteral("12"));
    ASSERT_EQ(lista(false, false, false, 0), QStringList({"A1", "A2", "A3"}));
    q.First();
    // The coverings of cycles 1 and 2, both moved to A1 by the loop above.
    EXPECT_EQ(Coluna(QStringLiteral("TotalCoberturas")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("lbTotalCoberturas")).toString(), QStringLiteral("Coberturas"));
    q.Next();
    EXPECT_TRUE(Coluna(QStringLiteral("TotalCoberturas")).isNull());  // never served
}

}  // namespace
