// How a sow or boar leaves the herd and comes back: undoing a death or a discard, the
// pre-cull mark and the skipped heat, and the occurrence forms' history walk and date checks.
#include "NinhadaTeste.h"

#include "core/util/Datas.h"
#include "data/herd/HistoricoOcorrencia.h"

namespace {

// Fixture for the tests that write through mrSQLFirebird and then read the tables back. Its
// helpers build the input of a death and fetch single columns as text, so each test can compare
// the database state before and after an undo.
class SaidasAnimais : public TesteNinhadas {
protected:
    // Takes a new key for emrOcorrencia and hands it over as text, because the records and the SQL
    // built in these tests carry keys as strings. It inserts nothing: the row appears when a Grava
    // method is called with the key.
    QString nova() { return s(novoCodigo(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia"))); }
    // Fills a death record without saving it. The carcass fields (aproveitavel, vlVenda,
    // PesoSaida) keep their defaults, so a test that needs them sets them before calling
    // GravaMorteMatrizReprodutor.
    TMorteAnimal morte(QChar flAnimal, int animal, const QString& id1, const QDate& data) {
        TMorteAnimal m;
        m.cdOcorrencia = nova();
        m.cdEmpresa = QStringLiteral("1");
        m.flAnimal = flAnimal;
        m.cdAnimal = s(animal);
        m.ID1 = id1;
        m.dtMorte = data;
        return m;
    }
    // Reads one column of one sow. The column name replaces %1 in the first arg call and the key
    // replaces %2 in the second; the name goes into the SQL as it is, so pass a literal column
    // name.
    QString matriz(const char* coluna, int cd) {
        return campo(QStringLiteral("SELECT %1 FROM emrMatriz WHERE cdMatriz = %2").arg(QLatin1String(coluna)).arg(cd));
    }
};

// After a death is undone the next death of the identification does not reuse a suffix a
// dead animal still carries.
TEST_F(SaidasAnimais, SufixoDaMorteSegueOMaiorEmUso) {
    // The three sows take turns with the same identification: each enters the day after the one
    // before died, when that death has already moved the old sow from Z9 to a suffixed form.
    const int a = r.InsereMatriz(QStringLiteral("Z9"), QDate(2024, 1, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte('M', a, QStringLiteral("Z9"), QDate(2024, 3, 1)));
    const int b = r.InsereMatriz(QStringLiteral("Z9"), QDate(2024, 3, 2));
    // This death is kept in a variable because its cdOcorrencia is needed again for the undo; the
    // other two are never undone.
    const TMorteAnimal mb = morte('M', b, QStringLiteral("Z9"), QDate(2024, 4, 1));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, mb);
    const int c = r.InsereMatriz(QStringLiteral("Z9"), QDate(2024, 4, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte('M', c, QStringLiteral("Z9"), QDate(2024, 5, 1)));
    ASSERT_EQ(matriz("ID1", c), QStringLiteral("Z9@3"));
    // the second death is undone: two dead animals are left, @1 and @3
    mrSQLFirebird.ExcluiMorteMatrizReprodutor(q, mb.cdOcorrencia, 'M', s(b), 'A');
    // The undo is given the key of the death, and the occurrence row is deleted here after it has
    // run.
    r.Executa(QStringLiteral("DELETE FROM emrOcorrencia WHERE cdOcorrencia = ") + mb.cdOcorrencia);
    EXPECT_EQ(matriz("ID1", b), QStringLiteral("Z9"));
    // The rows left are Z9@1, Z9 and Z9@3. The answer must be one past the highest suffix, 3 + 1 =
    // 4; counting the three rows would give 3, and the next death would collide with the sow that
    // already holds Z9@3.
    EXPECT_EQ(mrSQLFirebird.ContaIdentificacao(q, QStringLiteral("emrMatriz"), QStringLiteral("Z9")), 4);
}

// Undoing a death: identification, situation, exit date (kept when a discard wrote it),
// carcass entry and exit weight.
TEST_F(SaidasAnimais, ExclusaoDaMorteRestauraOAnimal) {
    // One animal to kill and bring back. situacao is the situation handed to the undo; a null
    // QChar stands for a record that has no earlier situation to return to.
    struct Caso {
        const char* nome;
        QChar animal;
        bool descartado;
        QChar situacao;
    };
    const Caso casos[] = {{"matriz ativa", 'M', false, 'A'},
                          {"matriz descartada", 'M', true, 'D'},
                          {"reprodutor", 'R', false, 'A'},
                          {"sem situacao anterior", 'M', false, QChar()}};
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool m = c.animal == QLatin1Char('M');
        // A separate identification per case (EX1 to EX4) keeps the suffixes of one case from
        // touching another.
        const QString id = QStringLiteral("EX%1").arg(++i);
        const int animal = m ? r.InsereMatriz(id, QDate(2024, 1, 2)) : r.InsereReprodutor(id, QDate(2024, 1, 2));
        const QString tabela = m ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
        const QString onde = (m ? QStringLiteral(" WHERE cdMatriz = ") : QStringLiteral(" WHERE cdReprodutor = ")) + s(animal);
        // The discard is set up as it would stand before the death: an occurrence of type 2 and an
        // exit date of 20 May, earlier than the death of 1 June. The undo has to tell this date
        // from one written by the death.
        if (c.descartado) {
            r.InsereOcorrencia(animal, 2, QDate(2024, 5, 20));
            r.Executa(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET flSituacao = 'D', dtSaida = '2024-05-20'") + onde);
        }
        TMorteAnimal d = morte(c.animal, animal, id, QDate(2024, 6, 1));
        // A usable carcass with a price makes the death write a financial entry as well, and the
        // weight gives the undo an exit weight to clear.
        d.aproveitavel = true;
        d.vlVenda = 90;
        d.PesoSaida = 170;
        mrSQLFirebird.GravaMorteMatrizReprodutor(q, d);
        // Confirms that the entry exists, so that the count of 0 after the undo proves a removal.
        // A failed ASSERT leaves the whole test, and the remaining cases do not run.
        ASSERT_EQ(contaLinhas(QStringLiteral("evdMovFinanceira"), QStringLiteral("cdOrigemMovimento = ") + d.cdOcorrencia), 1);

        mrSQLFirebird.ExcluiMorteMatrizReprodutor(q, d.cdOcorrencia, c.animal, s(animal), c.situacao);
        EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM ") + tabela + onde), id);
        // With no earlier situation the animal stays 'M', although its identification, exit date
        // and weight are still restored.
        EXPECT_EQ(campo(QStringLiteral("SELECT flSituacao FROM ") + tabela + onde),
                  c.situacao.isNull() ? QStringLiteral("M") : QString(c.situacao));
        // A NULL column converts to a null QDate, which is what an animal without a discard must
        // show; the discarded sow gets 20 May back.
        EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM ") + tabela + onde).toDate(),
                  c.descartado ? QDate(2024, 5, 20) : QDate());
        EXPECT_EQ(campo(QStringLiteral("SELECT PesoSaida FROM ") + tabela + onde), QString());
        EXPECT_EQ(contaLinhas(QStringLiteral("evdMovFinanceira"), QStringLiteral("cdOrigemMovimento = ") + d.cdOcorrencia), 0);
    }
}

// The type letter decides whether the key is looked up as a sow or as a boar, and an animal
// without a sale gives an invalid date.
TEST_F(SaidasAnimais, VendaDoAnimalPorTipo) {
    const int a = r.InsereMatriz(QStringLiteral("VA"), QDate(2024, 1, 2));
    const int b = r.InsereReprodutor(QStringLiteral("VB"), QDate(2024, 1, 2));
    EXPECT_FALSE(mrSQLFirebird.RetornaVendaAnimal(q, 'M', s(a)).isValid());
    r.InsereVenda(a, QDate(2024, 7, 3));
    // The boar's sale passes 0 in the sow's place and the boar's key as the last argument.
    r.InsereVenda(0, QDate(2024, 8, 4), {}, b);
    EXPECT_EQ(mrSQLFirebird.RetornaVendaAnimal(q, 'M', s(a)), QDate(2024, 7, 3));
    EXPECT_EQ(mrSQLFirebird.RetornaVendaAnimal(q, 'R', s(b)), QDate(2024, 8, 4));
    // The sow's key asked for as a boar finds nothing, even though that sow has a sale; a lookup
    // that ignored the type would return 3 July.
    EXPECT_FALSE(mrSQLFirebird.RetornaVendaAnimal(q, 'R', s(a)).isValid());
}

// Undoing the discard of a gestating sow for abortion removes the abortion it made.
TEST_F(SaidasAnimais, ExclusaoDoDescarteDesfazAPerda) {
    const int a = r.InsereMatriz(QStringLiteral("DG"), QDate(2024, 1, 2));
    r.InsereCobertura(a, 1, QDate(2024, 3, 1));
    // The state is set directly so that the discard finds a gestating sow, which is the condition
    // for it to record a loss as well.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = ") + s(a));
    TDescarte d;
    d.cdAnimal = s(a);
    d.cdOcorrencia = nova();
    d.data = QDate(2024, 4, 10);
    d.cdCausa = CausaAborto;
    mrSQLFirebird.GravaVendaDescarte(q, d);
    // The discard's own row holds the key of the abortion it created. It is read before the undo,
    // which needs it as an argument.
    const QString perda = campo(QStringLiteral("SELECT cdPerdaReprodRelacionada FROM emrOcorrencia WHERE cdOcorrencia = ") + d.cdOcorrencia);
    // An empty key would leave the later condition "cdOcorrencia = " without a value, so the test
    // stops here instead.
    ASSERT_FALSE(perda.isEmpty());
    EXPECT_EQ(matriz("flSituacao", a), QStringLiteral("D"));
    EXPECT_EQ(matriz("flEstadoReprodutivo", a), QStringLiteral("V"));

    // The undo must reverse both effects of the discard: the exit (situation and exit date) and
    // the loss (the abortion row and the empty state), which returns the sow to 'G'.
    mrSQLFirebird.ExcluiDescarte(q, 'M', s(a), perda);
    EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia = ") + perda), 0);
    EXPECT_EQ(matriz("flSituacao", a), QStringLiteral("A"));
    EXPECT_EQ(matriz("flEstadoReprodutivo", a), QStringLiteral("G"));
    EXPECT_EQ(matriz("dtSaida", a), QString());
}

// Follows a pre-cull record through insertion ('I'), change ('A') and removal of the mark, for a
// sow and for a boar. The occurrence and the flag on the animal are written to different tables,
// so both are read back.
TEST_F(SaidasAnimais, PreDescarteMarcaEAlteracaoSoMudaDataETexto) {
    for (QChar tipo : {QLatin1Char('M'), QLatin1Char('R')}) {
        SCOPED_TRACE(tipo.toLatin1());
        const bool m = tipo == QLatin1Char('M');
        const int a = m ? r.InsereMatriz(QStringLiteral("PM"), QDate(2024, 1, 2)) : r.InsereReprodutor(QStringLiteral("PR"), QDate(2024, 1, 2));
        // Holds the table name together with its condition, since the two types differ in both;
        // the same SELECT prefix then serves for either.
        const QString onde = m ? QStringLiteral("emrMatriz WHERE cdMatriz = ") + s(a) : QStringLiteral("emrReprodutor WHERE cdReprodutor = ") + s(a);
        const QString k = nova();
        // The apostrophe checks that the text reaches the database unchanged and does not end the
        // SQL string early.
        mrSQLFirebird.GravaPreDescarte(q, 'I', k, QStringLiteral("1"), tipo, s(a), QDate(2024, 2, 1), QStringLiteral("pata d'água"));
        EXPECT_EQ(campo(QStringLiteral("SELECT flPreDescarte FROM ") + onde), QStringLiteral("S"));
        const QString oc = QStringLiteral(" FROM emrOcorrencia WHERE cdOcorrencia = ") + k;
        EXPECT_EQ(campo(QStringLiteral("SELECT cdTipoOcorrencia") + oc), QStringLiteral("9"));
        EXPECT_EQ(campo(QStringLiteral("SELECT flAnimal") + oc), QString(tipo));
        EXPECT_EQ(campo(QStringLiteral("SELECT OBS") + oc), QStringLiteral("pata d'água"));
        EXPECT_EQ(campo(m ? QStringLiteral("SELECT cdMatriz") + oc : QStringLiteral("SELECT cdReprodutor") + oc), s(a));

        // The change uses the same key, so the new date and text must show up in the row already
        // inserted.
        mrSQLFirebird.GravaPreDescarte(q, 'A', k, QStringLiteral("1"), tipo, s(a), QDate(2024, 2, 5), QStringLiteral("outra"));
        EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia") + oc).toDate(), QDate(2024, 2, 5));
        EXPECT_EQ(campo(QStringLiteral("SELECT OBS") + oc), QStringLiteral("outra"));
        // Clearing the mark is a separate call on the animal, without the occurrence's key, and it
        // leaves 'N' rather than NULL.
        mrSQLFirebird.DesmarcaPreDescarte(q, tipo, s(a));
        EXPECT_EQ(campo(QStringLiteral("SELECT flPreDescarte FROM ") + onde), QStringLiteral("N"));
    }
}

TEST_F(SaidasAnimais, SaltaCioGuardaOCicloDaMatriz) {
    const int a = r.InsereMatriz(QStringLiteral("SC"), QDate(2024, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3 WHERE cdMatriz = ") + s(a));
    const QString k = nova();
    // A note made of blanks is stored as empty, as the check on Obs below shows.
    mrSQLFirebird.GravaSaltaCio(q, 'I', k, QStringLiteral("1"), s(a), QDate(2024, 5, 1), QStringLiteral("  "));
    const QString oc = QStringLiteral(" FROM emrOcorrencia WHERE cdOcorrencia = ") + k;
    EXPECT_EQ(campo(QStringLiteral("SELECT CioMarra") + oc), QStringLiteral("3"));
    EXPECT_EQ(campo(QStringLiteral("SELECT cdTipoOcorrencia") + oc), QStringLiteral("8"));
    EXPECT_EQ(campo(QStringLiteral("SELECT Obs") + oc), QString());
    // The sow moves on to cycle 4 before the change. The record must keep the 3 it took at
    // insertion; a change that read the sow again would store 4.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 4 WHERE cdMatriz = ") + s(a));
    mrSQLFirebird.GravaSaltaCio(q, 'A', k, QStringLiteral("1"), s(a), QDate(2024, 5, 2), QStringLiteral("febre"));
    EXPECT_EQ(campo(QStringLiteral("SELECT CioMarra") + oc), QStringLiteral("3"));
    EXPECT_EQ(campo(QStringLiteral("SELECT Obs") + oc), QStringLiteral("febre"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia") + oc).toDate(), QDate(2024, 5, 2));
}

// ---- the occurrence forms' history walk and date checks -----------------------------------

class HistoricoOcorrenciaTeste : public ::testing::Test {
protected:
    // Fixes today at 1 June 2025, so the check for future dates gives the same answer whatever day
    // the tests run.
    void SetUp() override { DefineDataReferencia(QDate(2025, 6, 1)); }
    // A null date takes the place of the fixed day, so it does not carry over into later tests.
    void TearDown() override { DefineDataReferencia(QDate()); }
    // Newest first: an abortion (4, key 40) between a covering and a later weaning.
    THistoricoOcorrencia historico() {
        // The situations form a second list in the same order as the events. The covering's 'D'
        // differs from the other two, so a test can see which position was read.
        THistoricoOcorrencia h;
        h.Define({{QDate(2025, 5, 20), 'D', QStringLiteral("Desmame"), 7},
                  {QDate(2025, 4, 10), '4', QStringLiteral("Aborto"), 40},
                  {QDate(2025, 3, 1), 'C', QStringLiteral("Cobertura"), 5}},
                 {'A', 'A', 'D'});
        return h;
    }
};

TEST_F(HistoricoOcorrenciaTeste, VizinhosPorModo) {
    THistoricoOcorrencia h = historico();
    // Key -1 means a record still to be saved. It has no place in the list, so the newest event,
    // the weaning, is the previous one and there is no next.
    h.Localiza('I', '4', -1);
    EXPECT_EQ(h.Anterior().data, QDate(2025, 5, 20));
    EXPECT_EQ(h.FlagAnterior(), QLatin1Char('D'));
    EXPECT_FALSE(h.Proximo().data.isValid());
    EXPECT_EQ(h.CodigoAnterior(), 7);

    // An existing record is skipped itself and its neighbours are taken from both sides. The
    // situation comes from the older neighbour, hence 'D' and not the abortion's own 'A'.
    h.Localiza('A', '4', 40);
    EXPECT_EQ(h.Anterior().data, QDate(2025, 3, 1));
    EXPECT_EQ(h.SituacaoAnterior(), QLatin1Char('D'));
    EXPECT_EQ(h.Proximo().data, QDate(2025, 5, 20));
    EXPECT_EQ(h.Proximo().nome, QStringLiteral("Desmame"));

    // the same key under another type is not the record
    h.Localiza('E', '3', 40);
    EXPECT_FALSE(h.Anterior().data.isValid());
    EXPECT_FALSE(h.Proximo().data.isValid());
}

TEST_F(HistoricoOcorrenciaTeste, ChecagensDeDataEmOrdem) {
    // limpa says whether the refusal also asks for the date to be cleared, and trecho is a piece
    // of text the message must contain; an empty trecho leaves the message unchecked.
    struct Caso {
        const char* nome;
        QChar modo;
        QDate data, entrada;
        bool recusado, limpa;
        const char* trecho;
    };
    // The record is the abortion between 1 March and 20 May, both limits included. 21 May is still
    // before the fixed today, so the next event alone refuses it. An entry to the farm counts when
    // it is later than the previous event: for 5 March, an entry on 10 March refuses and clears
    // the date, while one on 1 February leaves the covering as the limit and the date passes.
    const Caso casos[] = {
        {"igual a anterior", 'A', QDate(2025, 3, 1), {}, false, false, ""},
        {"igual a seguinte", 'A', QDate(2025, 5, 20), {}, false, false, ""},
        {"um dia antes da anterior", 'A', QDate(2025, 2, 28), {}, true, true, "Cobertura"},
        {"depois da seguinte", 'A', QDate(2025, 5, 21), {}, true, false, "Desmame"},
        {"futura", 'A', QDate(2025, 6, 2), {}, true, false, ""},
        {"antes da entrada posterior", 'A', QDate(2025, 3, 5), QDate(2025, 3, 10), true, true, "Entrada na Granja"},
        {"entrada anterior ao evento nao conta", 'A', QDate(2025, 3, 5), QDate(2025, 2, 1), false, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new history per case, so no position found by an earlier Localiza remains.
        THistoricoOcorrencia h = historico();
        h.Localiza(c.modo, '4', 40);
        const TRecusaDataOcorrencia r = h.AvaliaData(c.data, c.modo, QStringLiteral("Aborto"), c.entrada);
        EXPECT_EQ(r.recusado, c.recusado);
        EXPECT_EQ(r.limpaData, c.limpa);
        if (*c.trecho) EXPECT_TRUE(r.resultado.MensagemCompleta().contains(QString::fromUtf8(c.trecho)))
                << r.resultado.MensagemCompleta().toStdString();
    }
    // mode I has no next event to respect
    THistoricoOcorrencia h = historico();
    h.Localiza('I', '4', -1);
    EXPECT_FALSE(h.AvaliaData(QDate(2025, 5, 25), 'I', QStringLiteral("Aborto")).recusado);
    // The previous event is now the weaning of 20 May, so 19 May falls one day short and is
    // cleared, while 25 May above passes although it lies after the newest event.
    EXPECT_TRUE(h.AvaliaData(QDate(2025, 5, 19), 'I', QStringLiteral("Aborto")).limpaData);
}

// The histories read from the database: a sow's through DadosMatriz, a boar's own.
TEST_F(SaidasAnimais, HistoricoCarregadoDoBanco) {
    mrSQLFirebird.RegistraTabelasTemp();
    THistoricoOcorrencia h;
    h.Carrega(r.Conexao(), 'M', s(r.M1), '1', QDate(2025, 6, 1));
    // With no record of its own, the walk starts at the newest event loaded, which for this sow is
    // the one of 10 January 2025.
    h.Localiza('I', '1', -1);
    EXPECT_EQ(h.Anterior().data, QDate(2025, 1, 10));
    EXPECT_EQ(h.SituacaoAnterior(), QLatin1Char('D'));

    // A death (type 1) on 1 February as the boar's newest event. From here on the local name hides
    // the fixture's morte helper.
    const int morte = r.InsereOcorrencia(0, 1, QDate(2025, 2, 1), {}, r.R1);
    // The same object is loaded again, now with the boar's events. The death must have an older
    // event behind it and nothing after it.
    h.Carrega(r.Conexao(), 'R', s(r.R1), '1', QDate(2025, 6, 1));
    h.Localiza('A', '1', morte);
    EXPECT_FALSE(h.Proximo().data.isValid());
    EXPECT_TRUE(h.Anterior().data.isValid());
}

}  // namespace
