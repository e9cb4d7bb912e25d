// Deaths with the carcass sale, gilt heats, additional information and the occurrence,
// sale, boar and cause lists.
#include "NinhadaTeste.h"

#include "core/app/vdAplicacao.h"
#include "data/herd/VendaMatriz.h"

namespace {

// Builds on the TesteNinhadas fixture: r inserts rows and runs plain SQL, q is the shared query
// handed to the mrSQLFirebird calls, and the helpers below supply occurrence codes, a basic death
// and the financial entry a death leaves behind. The tests save through mrSQLFirebird and then
// read the tables back directly, so what is checked is the stored row and not a returned object.
class Ocorrencias : public TesteNinhadas {
protected:

    // The code is drawn before the save, so a test can look the row up by it afterwards. It is
    // text because the records and the SQL strings take codes as text.
    QString novaOcorrencia() { return s(novoCodigo(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia"))); }
    // Fills only what a death needs on farm 1, with cause 5; carcass use, sale date, value and
    // weight stay at the record's defaults until a test sets them. Each call draws a new
    // occurrence code, so to alter a saved death keep the returned record and change it instead of
    // calling this again.
    TMorteAnimal morte(QChar flAnimal, int animal, const QString& id1, const QDate& data) {
        TMorteAnimal m;
        m.cdOcorrencia = novaOcorrencia();
        m.cdEmpresa = QStringLiteral("1");
        m.flAnimal = flAnimal;
        m.cdAnimal = s(animal);
        m.ID1 = id1;
        m.cdCausa = QStringLiteral("5");
        m.dtMorte = data;
        return m;
    }
    // The carcass entry of the death: "account value date" or empty.
    QString carcaca(const QString& ocorrencia) {
        // A query of its own on the same connection leaves q and its open result set alone.
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT cdConta, vlMovimento, dtMovimento, flSituacao, flTipoPagamento, Obs, cdEntidade FROM evdMovFinanceira "
                                  "WHERE cdOrigemMovimento = ") +
                       ocorrencia;
        c.Open();
        // No entry is a valid answer. The null string returned here equals an expected "", because
        // QString's == treats null and empty alike.
        if (c.IsEmpty()) return {};
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns QString. A second entry left by an alteration would show up here.
        EXPECT_EQ(c.RecordCount(), 1);
        EXPECT_EQ(c.FieldByName(QStringLiteral("flSituacao")).AsString(), QStringLiteral("F"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("flTipoPagamento")).AsString(), QStringLiteral("V"));
        // arg() prints the value without trailing zeros, so 350.5 gives "350.5" and 120 gives
        // "120"; the expected strings rely on that. Obs goes in last, so a percent sign in it is
        // not taken for a place marker.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(c.FieldByName(QStringLiteral("cdConta")).AsString().trimmed())
            .arg(c.FieldByName(QStringLiteral("vlMovimento")).AsFloat())
            .arg(c.FieldByName(QStringLiteral("dtMovimento")).AsDate().toString(Qt::ISODate))
            .arg(c.FieldByName(QStringLiteral("Obs")).AsString());
    }
};

// The death of a sow in each state, of a discarded sow and of a boar.
TEST_F(Ocorrencias, MorteDeMatrizEReprodutor) {
    // An invalid venda means that no sale date is given, an empty carcaca that no financial entry
    // may exist, and ligaCobertura that the death row must point to the sow's mating.
    struct Caso {
        const char* nome;
        QChar animal;
        const char* estado;
        bool descartada;
        bool aproveitavel;
        QDate venda;
        bool ligaCobertura;
        const char* carcaca;
    };
    // Three different days, so that a stored date shows which one was used: the death on June 3,
    // the sale on June 5 and the earlier discard on May 20.
    const QDate d(2024, 6, 3), venda(2024, 6, 5), descarte(2024, 5, 20);
    // Sow carcasses go to account 4 and boar carcasses to account 5. Without a sale date the entry
    // falls on the day of the death, 2024-06-03; with one it falls on 2024-06-05. Only the
    // pregnant sow that was not discarded before links her mating.
    const Caso casos[] = {
        {"gestante", QLatin1Char('M'), "G", false, false, {}, true, ""},
        {"vazia aproveitavel sem data de venda", QLatin1Char('M'), "V", false, true, {},  false,
         "4 350.5 2024-06-03 Venda de matriz por morte aproveitável"},
        {"gestante descartada antes", QLatin1Char('M'), "G", true, true, venda, false,
         "4 350.5 2024-06-05 Venda de matriz por morte aproveitável"},
        {"reprodutor aproveitavel", QLatin1Char('R'), "", false, true, venda, false,
         "5 350.5 2024-06-05 Venda de reprodutor por morte aproveitável"},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool matriz = c.animal == QLatin1Char('M');
        // The rows of earlier cases stay in the tables, so each case needs its own tag, K1 to K4;
        // a repeated one would end in "@2" and not in the expected "@1".
        const QString id = QStringLiteral("K%1").arg(++i);
        int animal = 0, cobertura = 0;
        if (matriz) {
            animal = r.InsereMatriz(id, QDate(2024, 1, 2));
            // The empty sow gets a mating too. Her death must still store no mating, which shows
            // that the link depends on her state and not just on whether a mating exists.
            cobertura = r.InsereCobertura(animal, 1, QDate(2024, 3, 1));
            r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1' WHERE cdMatriz = %2").arg(QLatin1String(c.estado)).arg(animal));
        } else {
            animal = r.InsereReprodutor(id, QDate(2024, 1, 2));
        }
        // Reproduces an earlier discard by hand: an occurrence of type 2 and an exit date on the
        // sow. The death must then leave that exit date as it is.
        if (c.descartada) {
            r.InsereOcorrencia(animal, 2, descarte);
            r.Executa(QStringLiteral("UPDATE emrMatriz SET dtSaida = '2024-05-20' WHERE cdMatriz = ") + s(animal));
        }
        // A sale dated on the day of the death; a boar goes in the fourth argument, with 0 in the
        // sow's place. The save is expected to write the death's cause into this row.
        const int vendaA = matriz ? r.InsereVenda(animal, d) : r.InsereVenda(0, d, {}, animal);
        r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'A' WHERE cdVenda = ") + s(vendaA));

        TMorteAnimal m = morte(c.animal, animal, id, d);
        m.aproveitavel = c.aproveitavel;
        m.dtVenda = c.venda;
        // Value and weight are set even when the carcass is not used. The first case thus proves
        // that they are ignored: no financial entry and no exit weight.
        m.vlVenda = 350.5;
        m.PesoSaida = 180;
        mrSQLFirebird.GravaMorteMatrizReprodutor(q, m);

        const QString tabela = matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
        const QString onde = matriz ? QStringLiteral(" WHERE cdMatriz = ") + s(animal) : QStringLiteral(" WHERE cdReprodutor = ") + s(animal);
        // The death renames the animal, K1 to "K1@1", which frees the plain tag for another one.
        EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM ") + tabela + onde), id + QStringLiteral("@1"));
        EXPECT_EQ(campo(QStringLiteral("SELECT flSituacao FROM ") + tabela + onde), QStringLiteral("M"));
        // An animal still in the herd leaves on the day it dies, June 3; the one discarded before
        // keeps May 20.
        EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM ") + tabela + onde).toDate(), c.descartada ? descarte : d);
        EXPECT_EQ(campo(QStringLiteral("SELECT PesoSaida FROM ") + tabela + onde), c.aproveitavel ? QStringLiteral("180") : QString());
        EXPECT_EQ(campo(QStringLiteral("SELECT cdCobertura FROM emrOcorrencia WHERE cdOcorrencia = ") + m.cdOcorrencia),
                  c.ligaCobertura ? s(cobertura) : QString());
        EXPECT_EQ(campo(QStringLiteral("SELECT cdTipoOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = ") + m.cdOcorrencia), QStringLiteral("1"));
        EXPECT_EQ(campo(QStringLiteral("SELECT flAnimal FROM emrOcorrencia WHERE cdOcorrencia = ") + m.cdOcorrencia), QString(c.animal));
        // Cause 5 comes from morte() and must reach the sale row as well as the occurrence.
        EXPECT_EQ(campo(QStringLiteral("SELECT cdCausa FROM emrVenda WHERE cdVenda = ") + s(vendaA)), QStringLiteral("5"));
        // The expected text holds accented letters in a char array, so it has to be read as UTF-8.
        EXPECT_EQ(carcaca(m.cdOcorrencia), QString::fromUtf8(c.carcaca));
    }
}

// A freed identification: the same ID1 dies twice and gets "@1" and "@2"; the count compares
// the start of the identification, so "_" and "%" are plain characters.
TEST_F(Ocorrencias, IdentificacaoLiberadaNaMorte) {
    const int a = r.InsereMatriz(QStringLiteral("77"), QDate(2024, 1, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte(QLatin1Char('M'), a, QStringLiteral("77"), QDate(2024, 6, 1)));
    // A new sow takes the tag that the first death released. Her own death has to find "77@1" and
    // move on to the next number.
    const int b = r.InsereMatriz(QStringLiteral("77"), QDate(2024, 6, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte(QLatin1Char('M'), b, QStringLiteral("77"), QDate(2024, 7, 1)));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(a)), QStringLiteral("77@1"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(b)), QStringLiteral("77@2"));

    // esperado is the next free number and not the count of marked rows: 1 when no animal has used
    // the tag, 2 when "@1" is taken.
    struct Caso {
        const char* id;
        int esperado;
    };
    // These three rows tell a literal comparison from a pattern match. Read as a pattern, "1_"
    // would also find "12@1" and "1%@1", and "1%" would find all three; read literally, "1_" finds
    // none and gives 1, while "1%" finds only its own row and gives 2.
    r.InsereMatriz(QStringLiteral("12@1"), QDate(2024, 1, 2));
    r.InsereMatriz(QStringLiteral("1AB@1"), QDate(2024, 1, 2));
    r.InsereMatriz(QStringLiteral("1%@1"), QDate(2024, 1, 2));
    for (const Caso c : {Caso{"1_", 1}, Caso{"1%", 2}, Caso{"12", 2}, Caso{"nunca", 1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(mrSQLFirebird.ContaIdentificacao(q, QStringLiteral("emrMatriz"), QLatin1String(c.id)), c.esperado);
    }
}

// Every tag the sow and boar forms accept (up to 10 characters) keeps its mark: a death, a sale
// and a retired semen store the tag, "@" and a number up to 99999.
TEST_F(Ocorrencias, IdentificacaoDeDezCaracteresGuardaAMarca) {
    const QString tag = QStringLiteral("ABCDEFGHIJ");
    const int morta = r.InsereMatriz(tag, QDate(2024, 1, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte(QLatin1Char('M'), morta, tag, QDate(2024, 6, 1)));
    const int vendida = r.InsereMatriz(tag, QDate(2024, 6, 2));
    // The sale takes the other route to a mark: the next number is read first, turned into an SQL
    // expression, and then written together with the exit. The last three arguments are SQL text
    // already, hence the inner quotes and the word NULL. With the dead sow at "@1", the sold one
    // gets "@2".
    AtualizaSaidaVendaMatriz(mrSQLFirebird, q, QLatin1Char('M'), s(vendida),
                             IdentificacaoVendidaSQL(mrSQLFirebird, mrSQLFirebird.ContaIdentificacao(q, QStringLiteral("emrMatriz"), tag)),
                             QStringLiteral("'V'"), QStringLiteral("'2024-07-01'"), QStringLiteral("NULL"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(morta)), tag + QStringLiteral("@1"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(vendida)), tag + QStringLiteral("@2"));

    // the widest mark
    r.Executa(QStringLiteral("UPDATE emrMatriz SET ID1 = 'ABCDEFGHIJ@99998' WHERE cdMatriz = ") + s(morta));
    const int ultima = r.InsereMatriz(tag, QDate(2024, 7, 2));
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, morte(QLatin1Char('M'), ultima, tag, QDate(2024, 8, 1)));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(ultima)), tag + QStringLiteral("@99999"));

    // Numbering is kept per table: the same tag already reaches "@99999" among the sows, yet the
    // first retired boar with it gets "@1".
    const int semen = r.InsereReprodutor(tag, QDate(2024, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = ") + s(semen));
    TmrCustomSQL::TCadastroReprodutor m;
    m.cdEmpresa = QStringLiteral("1");
    m.Id1 = tag;
    m.dtEntrada = QDate(2024, 1, 2);
    // All three flags are needed here: the record is semen, and this save is the one that retires
    // it, on the date passed below.
    m.semen = m.desativacao = m.desativado = true;
    ASSERT_TRUE(mrSQLFirebird.AlteraCadastroReprodutor(q, s(semen), m, QDate(2024, 9, 1)));
    // Joining both columns checks the new tag and the situation in a single read: "ABCDEFGHIJ@1"
    // followed by "D".
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 || flSituacao FROM emrReprodutor WHERE cdReprodutor = ") + s(semen)),
              tag + QStringLiteral("@1D"));
}

// Altering a death keeps the identification and keeps the carcass entry in step.
TEST_F(Ocorrencias, AlteracaoDaMorteAproveitavel) {
    // One record m goes through four saves. It keeps its occurrence code and its values from step
    // to step, so each step changes only the fields it sets.
    const int a = r.InsereMatriz(QStringLiteral("AL"), QDate(2024, 1, 2));
    TMorteAnimal m = morte(QLatin1Char('M'), a, QStringLiteral("AL"), QDate(2024, 6, 1));
    m.aproveitavel = true;
    m.vlVenda = 100;
    m.PesoSaida = 150;
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, m);

    // From here on the saves alter the death. m.ID1 still says "AL" while the row says "AL@1";
    // renaming again would give a second mark, so the tag must stay as it is.
    m.modo = QLatin1Char('A');
    m.vlVenda = 120;
    // The first save had no sale date and fell on June 1. The altered entry must move to June 4
    // with value 120, and carcaca() also checks that it is still a single row.
    m.dtVenda = QDate(2024, 6, 4);
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, m);
    EXPECT_EQ(carcaca(m.cdOcorrencia), QStringLiteral("4 120 2024-06-04 Venda de matriz por morte aproveitável"));
    EXPECT_EQ(campo(QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + s(a)), QStringLiteral("AL@1"));

    // Turning carcass use off removes the entry and clears the exit weight, although m still holds
    // 120 and 150.
    m.aproveitavel = false;
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, m);
    EXPECT_EQ(carcaca(m.cdOcorrencia), QString());
    EXPECT_EQ(campo(QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = ") + s(a)), QString());

    // Turning it on again brings back entry and weight from the values m kept, with nothing set
    // anew.
    m.aproveitavel = true;
    mrSQLFirebird.GravaMorteMatrizReprodutor(q, m);
    EXPECT_EQ(carcaca(m.cdOcorrencia), QStringLiteral("4 120 2024-06-04 Venda de matriz por morte aproveitável"));
    EXPECT_EQ(campo(QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = ") + s(a)), QStringLiteral("150"));
}

// Gilt heats are numbered per sow as they are inserted, and altering one must not renumber it.
TEST_F(Ocorrencias, CioDeMarraNumerado) {
    const int a = r.InsereMatriz(QStringLiteral("CM"), QDate(2024, 1, 2));
    QString terceiro;
    // Three heats 21 days apart, on February 1, February 22 and March 14. After the loop terceiro
    // holds the code of the last one.
    for (int i = 0; i < 3; ++i) {
        terceiro = novaOcorrencia();
        mrSQLFirebird.GravaCioMarra(q, QLatin1Char('I'), terceiro, QStringLiteral("1"), s(a), QDate(2024, 2, 1).addDays(21 * i), {});
    }
    EXPECT_EQ(campo(QStringLiteral("SELECT CioMarra FROM emrOcorrencia WHERE cdOcorrencia = ") + terceiro), QStringLiteral("3"));
    // Moves the third heat from March 14 to March 20. It must stay number 3; numbering it again
    // with itself counted in would give 4.
    mrSQLFirebird.GravaCioMarra(q, QLatin1Char('A'), terceiro, QStringLiteral("1"), s(a), QDate(2024, 3, 20), {});
    EXPECT_EQ(campo(QStringLiteral("SELECT CioMarra FROM emrOcorrencia WHERE cdOcorrencia = ") + terceiro), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = ") + terceiro).toDate(), QDate(2024, 3, 20));
    // Type 5 is the gilt heat. Three rows after four saves show that the alteration updated its
    // row and added none.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("cdTipoOcorrencia = 5 AND cdMatriz = ") + s(a)), 3);
}

TEST_F(Ocorrencias, InformacoesAdicionais) {
    // tipo decides what codigo refers to: 'F' goes with a sow, 'M' with a boar and 'L' with a
    // batch.
    const auto grava = [&](QChar modo, const QString& chave, QChar tipo, int codigo, const QString& texto, const QString& fase, const QDate& d) {
        mrSQLFirebird.GravaInformacaoAdicional(q, modo, d, chave, tipo, s(codigo), texto, fase);
    };
    const auto nova = [&] { return s(novoCodigo(QStringLiteral("emrInfoAdicional"), QStringLiteral("cdInfoAdicional"))); };
    const QString im = nova();
    // The apostrophe in the text would end the SQL string early if it were not escaped on the way
    // in.
    grava(QLatin1Char('I'), im, QLatin1Char('F'), r.M1, QStringLiteral("manca d'uma pata"), QStringLiteral("1"), QDate(2024, 5, 1));
    grava(QLatin1Char('I'), nova(), QLatin1Char('M'), r.R1, QStringLiteral("agressivo"), QStringLiteral("1"), QDate(2024, 5, 2));
    grava(QLatin1Char('I'), nova(), QLatin1Char('L'), r.Lote1, QStringLiteral("tosse"), QStringLiteral("4"), QDate(2024, 5, 3));
    // Altering the first note moves it from May 1 to May 4, past the boar's note of May 2. That is
    // why "101" comes before "R01" in the first case below.
    grava(QLatin1Char('A'), im, QLatin1Char('F'), r.M1, QStringLiteral("curada"), QStringLiteral("1"), QDate(2024, 5, 4));

    struct Caso {
        const char* nome;
        int tipo;
        QString matrizes, reprodutor;
        QStringList ids;  // newest first
    };
    // Types 0, 1 and 2 choose sows and boars, sows, or boars; 4 lists the batch noted in phase 4,
    // and 5 finds nothing. In the fourth case sow M2 has no note, yet boar R1 is listed, so the
    // two filters select one or the other and do not have to match together.
    const Caso casos[] = {
        {"matrizes e reprodutores", 0, {}, {}, {QStringLiteral("101"), QStringLiteral("R01")}},
        {"matrizes", 1, {}, {}, {QStringLiteral("101")}},
        {"reprodutores", 2, {}, {}, {QStringLiteral("R01")}},
        {"matriz ou reprodutor dados", 0, s(r.M2), s(r.R1), {QStringLiteral("R01")}},
        {"lotes da creche", 4, {}, {}, {QStringLiteral("LOTE 1")}},
        {"lotes de outra fase", 5, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mrSQLFirebird.RetornaInformacoesAdicionais(q, c.tipo, {}, {}, c.matrizes, c.reprodutor, {});
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next()) ids << q.FieldByName(QStringLiteral("id")).AsString().trimmed();
        EXPECT_EQ(ids, c.ids);
    }
    // The sow's row must show the altered text and date, with no trace of the first version.
    mrSQLFirebird.RetornaInformacoesAdicionais(q, 1, {}, {}, {}, {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("informacao")).AsString(), QStringLiteral("curada"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("flAnimal")).AsString(), QStringLiteral("F"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtInfoAdd")).AsDate(), QDate(2024, 5, 4));
}

// The hub's occurrence list tells automatic losses from the discard that wrote them.
TEST_F(Ocorrencias, ListaDeOcorrencias) {
    const int g = r.InsereMatriz(QStringLiteral("LO"), QDate(2024, 1, 2));
    r.InsereCobertura(g, 1, QDate(2024, 3, 1));
    // A pregnant sow makes a single discard write two occurrences: the discard itself, type 2, and
    // the loss of the pregnancy, type 4.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = ") + s(g));
    TDescarte d;
    d.cdAnimal = s(g);
    d.cdOcorrencia = novaOcorrencia();
    d.data = QDate(2024, 5, 2);
    d.cdCausa = 2;
    mrSQLFirebird.GravaVendaDescarte(q, d);

    ASSERT_TRUE(mrSQLFirebird.SelectOcorrencia(q, {}, {}, QStringLiteral("M"), s(g), {}, {}, {}));
    ASSERT_EQ(q.RecordCount(), 2);
    for (q.First(); !q.Eof(); q.Next()) {
        const int tipo = static_cast<int>(q.FieldByName(QStringLiteral("cdTipoOcorrencia")).AsInteger());
        SCOPED_TRACE(tipo);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsString().trimmed(), QStringLiteral("LO"));
        // Only the loss belongs to a cycle, the one of the mating; the discard reads as 0.
        EXPECT_EQ(q.FieldByName(QStringLiteral("CicloMatriz")).AsInteger(), tipo == 4 ? 1 : 0);
        if (tipo == 4) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("Observacao")).AsString().trimmed(), QStringLiteral("Gerada automaticamente pelo descarte"));
            // The loss carries the code of the discard that caused it, which is how the list can
            // tell it from a loss entered by hand.
            EXPECT_EQ(q.FieldByName(QStringLiteral("cdDescarte")).AsString().trimmed(), d.cdOcorrencia);
            EXPECT_EQ(q.FieldByName(QStringLiteral("RepOcorrencia")).AsString().trimmed(), QStringLiteral("R01"));
        } else {
            EXPECT_EQ(tipo, 2);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("Observacao")).IsNull());
        }
    }
    // Narrowing to type 2 leaves the discard alone. The result says whether any row was found, so
    // a period that starts on June 1, after both events of May 2, gives false.
    ASSERT_TRUE(mrSQLFirebird.SelectOcorrencia(q, {}, QStringLiteral("2"), {}, s(g), {}, {}, {}));
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_FALSE(mrSQLFirebird.SelectOcorrencia(q, {}, {}, {}, s(g), {}, QDate(2024, 6, 1), {}));
    // farm 2's sow is not seen from farm 1
    const int o = r.InsereOcorrencia(r.M201, 1, QDate(2024, 5, 2));
    EXPECT_FALSE(mrSQLFirebird.SelectOcorrencia(q, s(o), {}, {}, {}, {}, {}, {}));
}

TEST_F(Ocorrencias, ListaDeVendas) {
    // With the sale the fixture already holds, this makes the two rows that the unfiltered case
    // expects; the type and the boar filters must each leave just this one.
    const int v = r.InsereVenda(0, QDate(2024, 5, 2), {}, r.R1);
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N' WHERE cdVenda = ") + s(v));
    struct Caso {
        const char* nome;
        QString tipos, reprodutor;
        int linhas;
    };
    for (const Caso& c : {Caso{"todas", {}, {}, 2}, Caso{"descarte", QStringLiteral("'N'"), {}, 1}, Caso{"do reprodutor", {}, s(r.R1), 1},
                          Caso{"tipo sem linhas", QStringLiteral("A"), {}, 0}}) {
        SCOPED_TRACE(c.nome);
        mrSQLFirebird.RetornaVendas(q, {}, {}, c.reprodutor, {}, {}, c.tipos, {}, {});
        EXPECT_EQ(q.RecordCount(), c.linhas);
    }
    mrSQLFirebird.RetornaVendas(q, {}, {}, s(r.R1), {}, {}, {}, {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsString().trimmed(), QStringLiteral("R01"));
    // A boar has no reproductive cycle, so the column is NULL and not 0.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Ciclo")).IsNull());
}

// The boar list in each order, with and without the sold boars, wrapped or not.
TEST_F(Ocorrencias, ListaDeReprodutores) {
    const int semen = r.InsereReprodutor(QStringLiteral("A-SEM"), QDate(2024, 2, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = ") + s(semen));
    const int vendido = r.InsereReprodutor(QStringLiteral("B-VEN"), QDate(2024, 2, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'V' WHERE cdReprodutor = ") + s(vendido));
    r.InsereVenda(0, QDate(2024, 5, 2), {}, vendido);
    // In SQL a comparison with NULL does not hold, so the flag gets a definite 'N' before the
    // lists filter or sort by it.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE flEhSemen IS NULL"));
    struct Caso {
        const char* nome;
        const char* integradora;
        int ordem;
        bool naoVendidos;
        QStringList ids;
    };
    // The first three cases hold the same three boars, so only their sequence differs; order 2 is
    // alphabetical by tag. The cases without sold boars must drop B-VEN whether or not the list is
    // wrapped.
    const Caso casos[] = {
        {"ordem 1", "", 1, false, {QStringLiteral("R01"), QStringLiteral("A-SEM"), QStringLiteral("B-VEN")}},
        {"ordem 2", "", 2, false, {QStringLiteral("A-SEM"), QStringLiteral("B-VEN"), QStringLiteral("R01")}},
        {"ordem 4", "", 4, false, {QStringLiteral("B-VEN"), QStringLiteral("A-SEM"), QStringLiteral("R01")}},
        {"nao vendidos", "", 2, true, {QStringLiteral("A-SEM"), QStringLiteral("R01")}},
        {"nao vendidos com a lista envolvida", "Galdren", 2, true, {QStringLiteral("A-SEM"), QStringLiteral("R01")}},
        {"lista envolvida", "Galdren", 3, false, {QStringLiteral("A-SEM"), QStringLiteral("R01"), QStringLiteral("B-VEN")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // ContextoGranja is global, and a filled nmIntegradora makes the list come wrapped in an
        // outer query. It is set in each round and cleared after the loop, or the last name would
        // also shape the query that follows.
        ContextoGranja.nmIntegradora = QLatin1String(c.integradora);
        TFiltroReprodutores f;
        f.ordem = c.ordem;
        f.somenteNaoVendidos = c.naoVendidos;
        // RetornaReprodutores only writes the SQL text into the query. The caller closes q before
        // and opens it after, unlike with the lists that run the query themselves.
        q.Close();
        mrSQLFirebird.RetornaReprodutores(q.SQL(), f);
        q.Open();
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next()) ids << q.FieldByName(QStringLiteral("Id1")).AsString().trimmed();
        EXPECT_EQ(ids, c.ids);
    }
    ContextoGranja.nmIntegradora.clear();
    TFiltroReprodutores f;
    // situacoes takes a quoted SQL list, while situacaoSemen takes the bare letter. The sold boar
    // has situation 'V' and drops out, leaving the boar R01 and the semen.
    f.situacoes = QStringLiteral("'A'");
    f.situacaoSemen = QStringLiteral("A");
    f.ordem = 2;
    q.Close();
    mrSQLFirebird.RetornaReprodutores(q.SQL(), f);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    // Order 2 puts A-SEM on the first row, where q stands after opening; its display name gets the
    // semen suffix.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Reprod")).AsString().trimmed(), QStringLiteral("A-SEM (sêmen)"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString().trimmed(), QStringLiteral("Ativo"));
}

TEST_F(Ocorrencias, CausasDoTipoDeOcorrencia) {
    // Returns the cause codes as a list, read to the end before q is used again. perda says
    // whether the reproductive losses are included.
    const auto causas = [&](const QString& tipo, const QString& animais, QChar perda, const QString& causa) {
        q.Close();
        mrSQLFirebird.RetornaCausasTipoOcorrencia(q.SQL(), tipo, animais, perda, true, causa);
        q.Open();
        QList<int> l;
        for (q.First(); !q.Eof(); q.Next()) l << static_cast<int>(q.FieldByName(QStringLiteral("cdCausa")).AsInteger());
        return l;
    };
    // the farm lists the three reproductive losses among its discard causes
    for (int c : {1, 2, 13})
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, %2, 2)").arg(9000 + c).arg(c));
    const QList<int> descarte = causas(QStringLiteral("2"), QStringLiteral("flMatriz;flReprodutor"), QLatin1Char('S'), {});
    for (int c : {1, 2, 13}) EXPECT_TRUE(descarte.contains(c)) << c;
    const QList<int> semPerdas = causas(QStringLiteral("2"), QStringLiteral("flMatriz;flReprodutor"), QLatin1Char('N'), {});
    for (int c : {1, 2, 13}) EXPECT_FALSE(semPerdas.contains(c)) << c;
    // The sizes differ by exactly three, so the flag removes those causes and nothing else.
    EXPECT_EQ(semPerdas.size() + 3, descarte.size());
    // boar causes only
    for (int c : causas(QStringLiteral("2"), QStringLiteral("flReprodutor"), QLatin1Char('S'), {}))
        EXPECT_EQ(texto(QStringLiteral("SELECT flReprodutor FROM emrCausa WHERE cdCausa = ") + s(c)), QStringLiteral("S")) << c;
    // one cause: that cause alone, whatever the other filters say
    EXPECT_EQ(causas(QStringLiteral("2"), QStringLiteral("flLeitao"), QLatin1Char('N'), QStringLiteral("13")), QList<int>{13});
}

TEST_F(Ocorrencias, CarenciaDaMatriz) {
    // Ten days of withdrawal counted from the vaccination on May 1 end on May 11.
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, nuDiasCarencia) VALUES (901, 'VAC', 10)"));
    const int lv = novoCodigo(QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, cdFase, flTipoAnimal) "
                             "VALUES (%1, 1, 901, '2024-05-01', 1, 'M')").arg(lv));
    // The link row ties the vaccination to sow M2 alone, which is why M1 has no withdrawal at the
    // end.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz) VALUES (%1, %2, %3)")
                  .arg(novoCodigo(QStringLiteral("emrLancamentoVacinaAnimal"), QStringLiteral("cdLancametoVacinaAnimal")))
                  .arg(lv)
                  .arg(r.M2));
    // The answer is the date on which the withdrawal ends, not the days left. On May 11 itself the
    // sow is already free and the date comes back invalid, so May 10 is the last day held.
    EXPECT_EQ(mrSQLFirebird.RetornaCarenciaAnimal(q, {}, QDate(2024, 5, 5), QLatin1Char('M'), s(r.M2), {}), QDate(2024, 5, 11));
    EXPECT_FALSE(mrSQLFirebird.RetornaCarenciaAnimal(q, {}, QDate(2024, 5, 11), QLatin1Char('M'), s(r.M2), {}).isValid());
    EXPECT_FALSE(mrSQLFirebird.RetornaCarenciaAnimal(q, QStringLiteral("2"), QDate(2024, 5, 5), QLatin1Char('M'), s(r.M2), {}).isValid());
    EXPECT_FALSE(mrSQLFirebird.RetornaCarenciaAnimal(q, {}, QDate(2024, 5, 5), QLatin1Char('M'), s(r.M1), {}).isValid());
}

TEST_F(Ocorrencias, ReprodutoresDaCobertura) {
    const int outro = r.InsereReprodutor(QStringLiteral("R02"), QDate(2024, 1, 5));
    // Gives the second service of this mating to another boar, so that the two tags have to be
    // joined as "R01-R02".
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE nuMonta = 2 AND cdCobertura = %2").arg(outro).arg(r.CobM1C1));
    // An empty list means all sows; naming the sow herself must give the same text.
    for (const QString& matrizes : {QString(), s(r.M1)}) {
        SCOPED_TRACE(matrizes.toStdString());
        // The function returns a derived table as text, so it is placed after FROM and given the
        // alias X.
        EXPECT_EQ(texto(QStringLiteral("SELECT X.Machos FROM ") + mrSQLFirebird.RetornaReprodutoresCobertura(matrizes) +
                        QStringLiteral(" X WHERE X.cdCobertura = ") + s(r.CobM1C1)),
                  QStringLiteral("R01-R02"));
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT X.Machos FROM ") + mrSQLFirebird.RetornaReprodutoresCobertura(s(r.M2)) +
                    QStringLiteral(" X WHERE X.cdCobertura = ") + s(r.CobM1C1)),
              QString());
    // with every farm chosen (farm 0) the boars are still there
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    const QString todas = texto(QStringLiteral("SELECT X.Machos FROM ") + mrSQLFirebird.RetornaReprodutoresCobertura(QString()) +
                                QStringLiteral(" X WHERE X.cdCobertura = ") + s(r.CobM1C1));
    // The chosen farm is global state. It goes back to 1 before the check, so that nothing after
    // the query runs with farm 0.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    EXPECT_EQ(todas, QStringLiteral("R01-R02"));
}

}  // namespace
