// Vaccines and medicines given to sows or boars, opened from the herd management screen:
// the quantity shared by the marked sows, the list of their identifications, the alteration
// that rewrites the animal rows, the launch on no animal, and two windows at once each with
// its own candidates.
#include "events/sows/ManejoFormularioTeste.h"
#include "events/sows/TfmrLancVacinaAnimal.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>

namespace {

// The program's date during these tests, fixed so that the farrowings of 20/05 and the launches of
// 25/05 are in the past whenever the tests run.
const QDate kHoje(2025, 6, 1);

// ---- the list of identifications ------------------------------------------------------------

struct CasoLista {
    // Also used as the suffix of the test name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* nome;
    QStringList ids;
    QString esperado;
};
// GoogleTest picks this up by the argument's type and prints the case name in a failure in place
// of the raw bytes of the struct.
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class ListaAnimais : public ::testing::TestWithParam<CasoLista> {};

TEST_P(ListaAnimais, OrdenadaECortada) { EXPECT_EQ(TmrCustomSQL::MontaListaAnimais(GetParam().ids), GetParam().esperado); }

// Zero-padded numbers from n down to 1: ids(3, 6) gives 000003, 000002, 000001. The descending
// order makes the code under test do the sorting.
QStringList ids(int n, int largura) {
    QStringList r;
    for (int i = n; i >= 1; --i) r << QStringLiteral("%1").arg(i, largura, 10, QLatin1Char('0'));
    return r;
}
// The expected uncut text. The padding makes text order equal to number order, and the length is n
// * (largura + 2) - 2, since the last id has no separator after it.
QString unidos(int n, int largura) {
    QStringList r = ids(n, largura);
    std::sort(r.begin(), r.end());
    return r.join(QStringLiteral(", "));
}

// "M30 " carries a trailing blank that must not reach the list. For the cut case, 33 ids make 33 *
// 8 - 2 = 262 characters, and 252 plus the three dots come to exactly 255.
INSTANTIATE_TEST_SUITE_P(
    Vacinacao, ListaAnimais,
    ::testing::Values(CasoLista{"nenhuma", {}, QString()},
                      CasoLista{"ordem_crescente", {QStringLiteral("M30 "), QStringLiteral("M10"), QStringLiteral("M20")},
                                QStringLiteral("M10, M20, M30")},
                      // 32 ids of 6 characters: 32*8-2 = 254 characters, kept whole
                      CasoLista{"ate_255_inteira", ids(32, 6), unidos(32, 6)},
                      // 33 of them pass 255: the first 252 and "..."
                      CasoLista{"acima_de_255_cortada", ids(33, 6), unidos(33, 6).left(252) + QStringLiteral("...")}),
    [](const ::testing::TestParamInfo<CasoLista>& i) { return std::string(i.param.nome); });

// ---- the form -------------------------------------------------------------------------------

class LancVacinaAnimal : public TTesteManejoFormulario {
protected:
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        DefineHojePrograma([] { return kHoje; });
        // The kind 'P' in the last column is what the tests later expect in the animal row of each
        // vaccinated sow.
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo, flReproducao, flMaternidade, "
                                 "flPreCreche, flCreche, flRecria, flTerminacao, flSituacao, flMaternidadeTipoVacina) VALUES "
                                 "(901, 'PARVO TESTE', 'V', 'ml', 'S', 'S', 'N', 'N', 'N', 'N', 'A', 'P')"));
        // Inserted out of order, so that a list by identification cannot come out right merely by
        // following the order of insertion. Each insert returns the key that the next one needs:
        // sow, mating, farrowing, then the summary row.
        for (const char* id : {"V3", "V1", "V2"}) {
            const int m = r.InsereMatriz(QString::fromLatin1(id), QDate(2024, 6, 1));
            const int c = r.InsereCobertura(m, 1, QDate(2025, 1, 25));
            const int p = r.InserePartos(m, c, 1, QDate(2025, 5, 20), 10);
            r.InsereResumoMatriz(m, c, p, 1);
            // State 'L' makes the sow lactating, which is what puts the three of them in the list
            // of phase 2.
            r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(m));
            matrizes[QString::fromLatin1(id)] = m;
        }
    }
    void TearDown() override {
        DefineHojePrograma(nullptr);
        TTesteManejoFormulario::TearDown();
    }
    // Finds the row by its trimmed identification, or gives -1 when the animal is not listed,
    // which the boar test uses to prove an absence. The index holds only until the list is sorted
    // or refilled, so look it up again for each use.
    static int linhaDe(TfmrLancVacinaAnimal& f, const QString& id) {
        const int c = f.qyAnimais.IndiceCampo(QStringLiteral("ID1"));
        for (int i = 0; i < f.qyAnimais.RecordCount(); ++i)
            if (f.qyAnimais.Valor(i, c).toString().trimmed() == id) return i;
        return -1;
    }
    // A click on the row's mark, as the grid hands it over.
    static void clica(TfmrLancVacinaAnimal& f, const QString& id) {
        const int linha = linhaDe(f, id);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps the toggle below
        // from running with row -1.
        ASSERT_GE(linha, 0) << id.toStdString();
        // This is a toggle: a second click on the same animal takes the mark off, which the
        // alteration test relies on.
        f.Grid1->AlternaCheck(linha, f.qyAnimais.IndiceCampo(QStringLiteral("flMarcar")));
    }
    // Fills the three fields a launch needs here. The quantity is given as a positive number,
    // though the launch row stores it negative.
    void preenche(TfmrLancVacinaAnimal& f, double quantidade) {
        f.seVacina->PesquisaCodigo(QStringLiteral("901"));
        f.daLancamento->SetData(QDate(2025, 5, 25));
        f.qtVacina->SetValor(quantidade);
    }
    // Reads one launch as text joined by "|", in the order of colunas. A null field becomes the
    // word NULL, so that it can be told from an empty text, as in "-6|M|NULL". The shared q is
    // closed before its SQL is replaced, so a result still open in q is lost.
    QString lancamento(int k, const QString& colunas) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrLancamentoVacina WHERE cdLancamentoVacina = %1").arg(k)};
        q.Open();
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i) r << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).Value().toString().trimmed());
        return r.join(QLatin1Char('|'));
    }
    // The animal rows as "id:quantity:maternity kind", by identification.
    QString animais(int k) {
        // The inner join drops rows that have no matching sow. Tests that need to see boar rows,
        // or to prove there are no rows whatever the animal, count the table directly.
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT M.Id1, A.qtVacina, A.flMaternidadeTipoVacina FROM emrLancamentoVacinaAnimal A "
                                             "JOIN emrMatriz M ON M.cdMatriz = A.cdMatriz WHERE A.cdLancamentoVacina = %1 ORDER BY M.Id1")
                                  .arg(k)};
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.Fields(0).AsString().trimmed() + QLatin1Char(':') + QString::number(q.Fields(1).AsFloat()) + QLatin1Char(':') +
                     q.Fields(2).AsString().trimmed();
        return r.join(QLatin1Char(' '));
    }
    // With no launch in the table MAX is null and this gives 0, which is why the tests assert k >
    // 0 before they use it.
    int ultimo() { return valor(QStringLiteral("SELECT MAX(cdLancamentoVacina) FROM emrLancamentoVacina")).toInt(); }
    // Windows share one temporary table and are told apart by cdEmUso. The key is put into the SQL
    // without quotes, so it must be passed just as ChaveEmUso returns it.
    int linhasEmUso(const QString& chave) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("Vacinacao")) +
                     QStringLiteral(" WHERE cdEmUso = ") + chave)
            .toInt();
    }
    QMap<QString, int> matrizes;
};

// Three lactating sows, two marked in the grid and one by identification, share 6 ml; the
// alteration that unmarks one leaves two rows of 3.
TEST_F(LancVacinaAnimal, TresMatrizesDividemAQuantidade) {
    // The first argument is the phase, and it comes back as cdFase in the launch row: 2 here, 1 in
    // the reproduction tests.
    auto h = manejo(2, 37);
    ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrLancVacinaAnimal"));
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spIncluir, [&](TfmrLancVacinaAnimal& f) {
        EXPECT_TRUE(f.raTipo->isHidden());  // the farrowing unit vaccinates sows only
        EXPECT_FALSE(f.gbAnimais->isHidden());
        EXPECT_TRUE(f.gbFiltro->isHidden());
        EXPECT_EQ(f.qyAnimais.RecordCount(), 3);
        preenche(f, 6);
        clica(f, QStringLiteral("V2"));
        clica(f, QStringLiteral("V3"));
        f.seAnimal->ExecutaLookup(QStringLiteral("V1"));
        f.seAnimal->ExecutaLookup(QStringLiteral("V1"));  // a second find keeps one mark
        EXPECT_EQ(f.ContaMarcados(), 3);
        EXPECT_EQ(f.lbMarcados->text(), QStringLiteral("Matrizes vacinadas: 3"));
        EXPECT_EQ(f.lbTitulo->text(), QStringLiteral("Marque as matrizes que receberam a vacina"));
        // Saves a picture of the form only when the environment variable is set; a normal run
        // writes no image.
        if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) f.grab().save(QDir::temp().filePath(QStringLiteral("vacina_matrizes.png")));
        f.Confirma();
        // the form stays for the next launch with an empty list of marks
        EXPECT_EQ(f.ContaMarcados(), 0);
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = ultimo();
    ASSERT_GT(k, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    // The marks were made in the order V2, V3, V1, yet the list is stored sorted. The quantity is
    // stored as -6.
    EXPECT_EQ(lancamento(k, QStringLiteral("qtVacina, flTipoAnimal, flTipoLancamento, cdFase, cdVacina, ListaAnimais")),
              QStringLiteral("-6|M|U|2|901|V1, V2, V3"));
    // 6 ml over three sows gives 2 each, with the kind taken from the vaccine.
    EXPECT_EQ(animais(k), QStringLiteral("V1:2:P V2:2:P V3:2:P"));

    // The screen is opened again so that its grid includes the new launch; the row has to be
    // selected before spEditar is used.
    h = manejo(2, 37);
    ASSERT_TRUE(posiciona(*h, h->gridVacina, QStringLiteral("cdLancamentoVacina"), k));
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spEditar, [&](TfmrLancVacinaAnimal& f) {
        // The form restores the three marks from the saved rows and shows the stored -6 as 6
        // again.
        EXPECT_EQ(f.ContaMarcados(), 3);
        EXPECT_DOUBLE_EQ(f.qtVacina->GetValor(), 6);
        clica(f, QStringLiteral("V2"));
        EXPECT_EQ(f.ContaMarcados(), 2);
        f.Confirma();
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    // The same launch key keeps the whole 6 while V2 leaves the list. Its animal row goes too, and
    // the other two are rewritten with 6 / 2 = 3.
    EXPECT_EQ(lancamento(k, QStringLiteral("qtVacina, ListaAnimais")), QStringLiteral("-6|V1, V3"));
    EXPECT_EQ(animais(k), QStringLiteral("V1:3:P V3:3:P"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(LancVacinaAnimal, SemMatrizMarcadaGravaSoOLancamento) {
    auto h = manejo(2, 37);
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spIncluir, [&](TfmrLancVacinaAnimal& f) {
        preenche(f, 6);
        f.Confirma();
    }));
    const int k = ultimo();
    ASSERT_GT(k, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    // The launch keeps the type 'M' although no sow was marked, unlike the 'N' written when the
    // kind is none; the list is null, not empty text.
    EXPECT_EQ(lancamento(k, QStringLiteral("qtVacina, flTipoAnimal, ListaAnimais")), QStringLiteral("-6|M|NULL"));
    EXPECT_EQ(animais(k), QString());
}

// In the reproduction phase the kind may be none: the list goes and only the launch is written.
TEST_F(LancVacinaAnimal, NenhumAnimalGravaSoOLancamento) {
    auto h = manejo(1, 23);
    ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrLancVacinaAnimal"));
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spIncluir, [&](TfmrLancVacinaAnimal& f) {
        EXPECT_FALSE(f.raTipo->isHidden());
        EXPECT_TRUE(f.gbFiltro->isHidden());  // the entry-date filter is the breeding herd's
        f.raTipo->SetItemIndex(TfmrLancVacinaAnimal::Nenhum);
        // Called directly after the index is set, so that the form adapts to the new kind without
        // the test relying on SetItemIndex to raise the click.
        f.raTipoClick();
        EXPECT_TRUE(f.gbAnimais->isHidden());
        preenche(f, 4);
        f.Confirma();
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = ultimo();
    ASSERT_GT(k, 0);
    EXPECT_EQ(lancamento(k, QStringLiteral("qtVacina, flTipoAnimal, cdFase, ListaAnimais")), QStringLiteral("-4|N|1|NULL"));
    // Counted without the join to emrMatriz, because animais() would also look empty if rows had
    // been written without a sow.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = %1").arg(k)).toInt(), 0);
}

// A click on a column title orders the list by it: the marked sows last by the mark column,
// back by identification from its own title.
TEST_F(LancVacinaAnimal, TituloDaColunaOrdenaALista) {
    auto h = manejo(2, 37);
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spIncluir, [&](TfmrLancVacinaAnimal& f) {
        // Reads the dataset afresh at each call, so it reports the row order as it stands after
        // the latest sort.
        const auto ordem = [&] {
            QStringList r;
            const int c = f.qyAnimais.IndiceCampo(QStringLiteral("ID1"));
            for (int i = 0; i < f.qyAnimais.RecordCount(); ++i) r << f.qyAnimais.Valor(i, c).toString().trimmed();
            return r.join(QLatin1Char(','));
        };
        // V1 is marked because it comes first by identification: sorting by the mark then has to
        // move it, from V1,V2,V3 to V2,V3,V1. With V3 marked both orders would be the same and the
        // test would prove nothing.
        clica(f, QStringLiteral("V1"));
        // The header signal is emitted by hand with the index of a dataset field, so the grid
        // columns must keep the order of the query's fields.
        emit f.Grid1->horizontalHeader()->sectionClicked(f.qyAnimais.IndiceCampo(QStringLiteral("flMarcar")));
        EXPECT_EQ(ordem(), QStringLiteral("V2,V3,V1"));
        emit f.Grid1->horizontalHeader()->sectionClicked(f.qyAnimais.IndiceCampo(QStringLiteral("ID1")));
        EXPECT_EQ(ordem(), QStringLiteral("V1,V2,V3"));
        // Sorting twice must not lose the mark.
        EXPECT_EQ(f.ContaMarcados(), 1);
    }));
}

// Boars are listed without the semen batches; the launch names them and writes their rows.
TEST_F(LancVacinaAnimal, ReprodutoresMarcadosPeloNome) {
    // Set explicitly on the fixture's boar as well, so that the list of two does not depend on how
    // the base data fills flEhSemen.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(r.R1));
    const int r2 = r.InsereReprodutor(QStringLiteral("R02"), QDate(2024, 3, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(r2));
    const int semen = r.InsereReprodutor(QStringLiteral("S01"), QDate(2024, 3, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = %1").arg(semen));
    auto h = manejo(1, 23);
    ASSERT_TRUE(usa<TfmrLancVacinaAnimal>(h->spIncluir, [&](TfmrLancVacinaAnimal& f) {
        f.raTipo->SetItemIndex(TfmrLancVacinaAnimal::Reprodutores);
        f.raTipoClick();
        EXPECT_EQ(f.qyAnimais.RecordCount(), 2);
        EXPECT_EQ(linhaDe(f, QStringLiteral("S01")), -1);
        preenche(f, 3);
        // Marked in reverse, R02 before R01, to show that the stored list is sorted for boars too.
        clica(f, QStringLiteral("R02"));
        clica(f, QStringLiteral("R01"));
        EXPECT_EQ(f.lbMarcados->text(), QStringLiteral("Reprodutores vacinados: 2"));
        EXPECT_EQ(f.lbTitulo->text(), QStringLiteral("Marque os reprodutores que receberam a vacina"));
        f.Confirma();
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = ultimo();
    ASSERT_GT(k, 0);
    EXPECT_EQ(lancamento(k, QStringLiteral("qtVacina, flTipoAnimal, ListaAnimais")), QStringLiteral("-3|R|R01, R02"));
    // One query checks it all: both boars have a row, each with 3 / 2 = 1.5, and the maternity
    // kind is null although the vaccine itself has 'P'.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = %1 AND qtVacina = 1.5 "
                                   "AND cdReprodutor IN (%2, %3) AND flMaternidadeTipoVacina IS NULL")
                        .arg(k)
                        .arg(r.R1)
                        .arg(r2))
                  .toInt(),
              2);
}

// Two windows open at once: each lists and marks only under its own key, and closing one
// takes only its own rows away.
TEST_F(LancVacinaAnimal, DuasJanelasCadaUmaComSuasLinhas) {
    const auto abre = [&] {
        auto* f = qobject_cast<TfmrLancVacinaAnimal*>(TRegistroFormularios::Cria(QStringLiteral("TfmrLancVacinaAnimal"), nullptr));
        EXPECT_NE(f, nullptr);
        // The unique_ptr owns the form, so closing must not delete it as well; otherwise the
        // pointer would free it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Phase, operation and connection are set before PreparaTela, which prepares the screen
        // from them; by the time abre returns, the three candidates are already listed.
        f->cdFase = 2;
        f->SetOperacao(QLatin1Char('I'));
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        return std::unique_ptr<TfmrLancVacinaAnimal>(f);
    };
    auto a = abre();
    auto b = abre();
    ASSERT_NE(a->ChaveEmUso(), b->ChaveEmUso());
    EXPECT_EQ(a->qyAnimais.RecordCount(), 3);
    EXPECT_EQ(b->qyAnimais.RecordCount(), 3);
    // The marks alternate between the windows, one by click and two by identification, and both
    // counts are read after each step, so a mark that leaked into the other window would show at
    // once.
    clica(*a, QStringLiteral("V1"));
    a->seAnimal->ExecutaLookup(QStringLiteral("V2"));
    EXPECT_EQ(a->ContaMarcados(), 2);
    EXPECT_EQ(b->ContaMarcados(), 0);
    b->seAnimal->ExecutaLookup(QStringLiteral("V3"));
    EXPECT_EQ(a->ContaMarcados(), 2);
    EXPECT_EQ(b->ContaMarcados(), 1);
    // Kept before closing, so that the rows can still be looked for under this key once the window
    // has gone.
    const QString chaveA = a->ChaveEmUso();
    a->close();
    EXPECT_EQ(linhasEmUso(chaveA), 0);
    // The three candidates of the second window, marked or not, must survive the closing of the
    // first.
    EXPECT_EQ(linhasEmUso(b->ChaveEmUso()), 3);
    b->close();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

}  // namespace
