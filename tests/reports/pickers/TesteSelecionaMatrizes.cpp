// The sow picker on a farm whose sows the test wrote itself (pregnant, lactating, empty,
// gilts, a discarded one, and a pregnant sow of farm 2), driven as a user drives it: an item
// of the radio group, the day or date range typed, the search, sends from the grid and from
// the look-up, send-all; and the entry point the sow-card page calls. Farm 2's sow-card
// group must keep its rows and positions through every action of farm 1.
#include "SeletoresTeste.h"
#include "reports/pickers/TfmrRelSelecionaMatrizes.h"
#include "support/NomeCaso.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The values are positions in the radio group's Botoes(), which EscolheItem indexes directly, so
// they have to follow the order of the buttons on the form. Gestantes is 0 because it is the item
// selected when the picker opens.
enum TItem { Gestantes = 0, Lactantes, Vazias, Marras, Todas };
// Tells which filter button a case clicks: PorDias takes rb1 with the two day edits, PorDatas
// takes rb2 with the two date edits. SemFaixa clicks neither and does not press btLocalizar, so
// the list is the one the item itself loaded.
enum TFaixa { SemFaixa, PorDias, PorDatas };

// Each id carries the sow's state and her day count: T-G40 was mated 40 days ago, T-L5 farrowed 5
// days ago, T-V3 had her last operation 3 days ago and T-M250 is 250 days old. Expected lists can
// therefore be worked out from the ids. Tests refer to sows by id, and cd gives the database code.
class SelecionaMatrizes : public TTesteSeletores {
protected:
    void SetUp() override {
        TTesteSeletores::SetUp();
        r.R1 = r.InsereReprodutor(QStringLiteral("R01"), hoje.addDays(-400));
        cd[QStringLiteral("T-G10")] = gestante(QStringLiteral("T-G10"), 10);
        cd[QStringLiteral("T-G40")] = gestante(QStringLiteral("T-G40"), 40);
        cd[QStringLiteral("T-G80")] = gestante(QStringLiteral("T-G80"), 80);
        cd[QStringLiteral("T-L5")] = lactante(QStringLiteral("T-L5"), 5);
        cd[QStringLiteral("T-L20")] = lactante(QStringLiteral("T-L20"), 20);
        cd[QStringLiteral("T-V3")] = vazia(QStringLiteral("T-V3"), 3);
        cd[QStringLiteral("T-V30")] = vazia(QStringLiteral("T-V30"), 30);
        cd[QStringLiteral("T-M150")] = marra(QStringLiteral("T-M150"), 150, 60);
        cd[QStringLiteral("T-M250")] = marra(QStringLiteral("T-M250"), 250, 10);
        // She is empty with one cycle, just like T-V3 and T-V30, so only flSituacao 'D' keeps her
        // out of the "vazias" and "todas" lists. She is left out of cd because no test expects
        // her.
        const int descartada = vazia(QStringLiteral("T-D"), 12);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D' WHERE cdMatriz = %1").arg(descartada));
        // farm 2: a pregnant sow and a group of two
        const int f2a = gestante(QStringLiteral("T-F2A"), 15, 2), f2b = vazia(QStringLiteral("T-F2B"), 9, 2);
        // Farm 2's group uses positions 1 and 2, the same ones farm 1's groups use, so an update
        // that matched the position and forgot the farm would change these rows.
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, 2, 'T-F2B', 1)").arg(f2b));
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, 2, 'T-F2A', 2)").arg(f2a));
        // The snapshot comes after both inserts. The size check keeps the later comparisons from
        // passing by matching one empty group with another.
        granja2 = Granja(2);
        ASSERT_EQ(granja2.size(), 2u);
    }
    void TearDown() override {
        EXPECT_EQ(Granja(2), granja2);  // read while the dialogs still hold their transaction
        // Destroys the pickers here, before the base class tears down, instead of leaving them to
        // the fixture's destructor, which runs later. The second comparison then catches anything
        // that closing them did to farm 2.
        abertas.clear();
        EXPECT_EQ(Granja(2), granja2);
        TTesteSeletores::TearDown();
    }

    // Writes the reproductive state and the cycle count straight into emrMatriz, with no mating or
    // farrowing behind them. vazia builds on it.
    int matriz(const QString& id, int empresa, const QString& estado, int ciclos) {
        const int m = r.InsereMatriz(id, hoje.addDays(-300), empresa);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3").arg(estado).arg(ciclos).arg(m));
        return m;
    }
    // The day count of a pregnancy comes from the mating date, so the mating goes in at today
    // minus dias. nuCiclos = 1 keeps her apart from the gilts, which the opening filter leaves out
    // through somenteComCiclos.
    int gestante(const QString& id, int dias, int empresa = 1) {
        const int m = r.InsereMatriz(id, hoje.addDays(-300), empresa);
        const int c = r.InsereCobertura(m, 1, hoje.addDays(-dias));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, 0, 1);
        return m;
    }
    // The mating is dated 115 days before the farrowing, so the two events agree: T-L5 was mated
    // 120 days ago and farrowed 5 days ago. Her range filters count from the farrowing.
    int lactante(const QString& id, int dias) {
        const int m = r.InsereMatriz(id, hoje.addDays(-300));
        const int c = r.InsereCobertura(m, 1, hoje.addDays(-dias - 115));
        const int p = r.InserePartos(m, c, 1, hoje.addDays(-dias), 11);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, p, 1);
        return m;
    }
    int vazia(const QString& id, int dias, int empresa = 1) {
        const int m = matriz(id, empresa, QStringLiteral("V"), 1);
        r.InsereResumoMatriz(m, 0, 0, 1);
        // An empty sow's days count from her last operation, which is kept in econResumoMatriz.
        // The UPDATE has to follow InsereResumoMatriz, since it would change nothing without a row
        // to match.
        r.Executa(QStringLiteral("UPDATE econResumoMatriz SET DataUltimaOperacao = '%1' WHERE cdMatriz = %2")
                      .arg(hoje.addDays(-dias).toString(Qt::ISODate))
                      .arg(m));
        return m;
    }
    // Age and entry date are set apart on purpose: T-M250 is older but entered 10 days ago, T-M150
    // is younger but entered 60 days ago. A filter that mixed up the two dates would give a
    // different list. No cycle or state is written, so she counts as a gilt.
    int marra(const QString& id, int idade, int diasDesdeEntrada) {
        const int m = r.InsereMatriz(id, hoje.addDays(-diasDesdeEntrada));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2").arg(hoje.addDays(-idade).toString(Qt::ISODate)).arg(m));
        r.InsereResumoMatriz(m, 0, 0, 0);
        return m;
    }

    TLinhasGrupo Granja(int empresa) { return Grupo(QStringLiteral("emrGrupoFichaMatriz"), QStringLiteral("cdMatriz"), empresa); }
    // Puts a sow in farm 1's group without the picker, for tests that need earlier choices. The id
    // must already be in cd, because value() gives 0 for an unknown one.
    void Grava(const QString& id, int ordem) {
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, 1, '%2', %3)")
                      .arg(cd.value(id))
                      .arg(id)
                      .arg(ordem));
    }

    // The fixture owns every picker opened here and the caller gets a plain pointer, valid until
    // TearDown clears abertas. A second call leaves the first picker alive.
    TfmrRelSelecionaMatrizes* Abre() {
        abertas.push_back(std::make_unique<TfmrRelSelecionaMatrizes>());
        TfmrRelSelecionaMatrizes* f = abertas.back().get();
        // With delete-on-close set, Qt would delete the form when Confirmar or Cancelar closes it,
        // and the unique_ptr would then delete it again.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        Mostra(f);
        return f;
    }
    static void EscolheItem(TfmrRelSelecionaMatrizes* f, int item) {
        f->rgEstadoReprodutivo->Botoes()[item]->click();
        Processa();
    }
    // Reads the ids in the query's row order, so an index in this list is also the row to select
    // in Grid1; Envia and the current-row check depend on that. Trimming removes padding from the
    // column's value.
    static QStringList Listadas(TfmrRelSelecionaMatrizes* f) {
        QStringList ids;
        for (int i = 0; i < f->Query.RecordCount(); ++i) ids << f->Query.Valor(i, f->Query.IndiceCampo(QStringLiteral("ID1"))).toString().trimmed();
        return ids;
    }
    // The row is looked up again on every call. An id that is not listed gives -1 and fails the
    // assertion before selectRow; the assertion leaves only this helper, so the calling test goes
    // on.
    static void Envia(TfmrRelSelecionaMatrizes* f, const QString& id) {
        const int linha = int(Listadas(f).indexOf(id));
        ASSERT_GE(linha, 0) << id.toStdString();
        f->Grid1->selectRow(linha);
        f->btEnviar->click();
        Processa();
    }
    // Builds (code, position) pairs numbered from 1 without gaps: T-G40, T-G10 becomes (code of
    // T-G40, 1), (code of T-G10, 2). Comparing a group with it checks members, order and numbering
    // at once.
    TLinhasGrupo Esperado(const QStringList& ids) {
        TLinhasGrupo l;
        int n = 0;
        for (const QString& id : ids) l.emplace_back(cd.value(id), ++n);
        return l;
    }
    // Caption format of the chosen list: the position, a colon, two spaces and the id, as in "2:
    // T-G10". The size is read before the append, hence the + 1.
    static QStringList Legendas(const QStringList& ids) {
        QStringList l;
        for (const QString& id : ids) l << QStringLiteral("%1:  %2").arg(l.size() + 1).arg(id);
        return l;
    }

    // Read once for the fixture, so all the rows and the typed dates of one test are counted from
    // the same day.
    const QDate hoje = QDate::currentDate();
    QMap<QString, int> cd;
    TLinhasGrupo granja2;
    std::vector<std::unique_ptr<TfmrRelSelecionaMatrizes>> abertas;
};

// ---- what each item of the radio group lists --------------------------------------------------

struct TCasoLista {
    const char* nome;
    int item;
    TFaixa faixa;
    // For dates, de is the larger number because it lies further back: 50 and 5 mean from 50 days
    // ago to 5 days ago. For days it is the smaller one, as in 20 to 60.
    int de, ate;  // days, or days before today for dates; -1 leaves the edit blank
    bool incluiMarras;
    QStringList esperado;  // in the grid's order (any order for "Todas", listed by last operation)
};

class SelecionaMatrizesLista : public SelecionaMatrizes, public ::testing::WithParamInterface<TCasoLista> {};

TEST_P(SelecionaMatrizesLista, ListaAsMatrizesContadasAMao) {
    const TCasoLista& c = GetParam();
    TfmrRelSelecionaMatrizes* f = Abre();
    // The pregnant sows are listed as soon as the picker opens, so those cases check the opening
    // list without a click.
    if (c.item != Gestantes) EscolheItem(f, c.item);
    // No search is pressed after this in the case that uses it, so ticking the box must reload the
    // list by itself.
    if (c.incluiMarras) {
        f->cbIncluiLeitoas->SetChecked(true);
        Processa();
    }
    if (c.faixa != SemFaixa) {
        (c.faixa == PorDias ? f->rb1 : f->rb2)->click();
        // The same number becomes a day count or a date: 50 gives "50" for PorDias and the date 50
        // days ago for PorDatas. A negative value gives an empty text, which leaves that end of
        // the range open.
        auto texto = [&](int v) {
            if (v < 0) return QString();
            return c.faixa == PorDias ? QString::number(v) : hoje.addDays(-v).toString(QStringLiteral("dd/MM/yyyy"));
        };
        QLineEdit* ini = c.faixa == PorDias ? static_cast<QLineEdit*>(f->edDiaIni) : f->dtInicial;
        QLineEdit* fim = c.faixa == PorDias ? static_cast<QLineEdit*>(f->edDiaFim) : f->dtFinal;
        Digita(ini, texto(c.de), fim);
        Digita(fim, texto(c.ate), f->Grid1);
        f->btLocalizar->click();
        Processa();
    }
    QStringList ids = Listadas(f), esperado = c.esperado;
    // Sorting both sides drops only the order; a missing sow, an extra one or one listed twice
    // still fails.
    if (c.item == Todas) {
        ids.sort();
        esperado.sort();
    }
    EXPECT_EQ(ids, esperado);
    EXPECT_EQ(f->lbTotalDisponivel->text(), QStringLiteral("Total: %1").arg(c.esperado.size()));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // the look of a finished search, kept when asked for
    if (const QByteArray png = qgetenv("MIREL_CAPTURA_SELETOR"); !png.isEmpty() && c.item == Gestantes && c.faixa == SemFaixa) {
        Envia(f, QStringLiteral("T-G40"));
        Envia(f, QStringLiteral("T-G10"));
        f->grab().save(QString::fromLocal8Bit(png));
    }
}

// Farm 1's active sows with a cycle. The gilts have none, the discarded sow is not active and
// T-F2A and T-F2B belong to farm 2, so none of them appears.
const QStringList kTodasComCiclos{QStringLiteral("T-G10"), QStringLiteral("T-G40"), QStringLiteral("T-G80"), QStringLiteral("T-L20"),
                                  QStringLiteral("T-L5"),  QStringLiteral("T-V3"),  QStringLiteral("T-V30")};

// Day and date ranges run in opposite directions. With a blank start and an end of 10, "ate 10
// dias" keeps T-L5, who has been lactating for 5 days, while the date version ends 10 days ago and
// keeps T-L20, who farrowed before that. Within an item the longest count comes first: 80, 40, 10
// for the pregnant sows, and age, not entry date, for the gilts.
INSTANTIATE_TEST_SUITE_P(
    Itens, SelecionaMatrizesLista,
    ::testing::Values(
        TCasoLista{"gestantes", Gestantes, SemFaixa, 0, 0, false, {"T-G80", "T-G40", "T-G10"}},
        TCasoLista{"gestantes de 20 a 60 dias", Gestantes, PorDias, 20, 60, false, {"T-G40"}},
        TCasoLista{"gestantes de 30 dias em diante", Gestantes, PorDias, 30, -1, false, {"T-G80", "T-G40"}},
        TCasoLista{"gestantes cobertas entre 50 e 5 dias atras", Gestantes, PorDatas, 50, 5, false, {"T-G40", "T-G10"}},
        TCasoLista{"lactantes", Lactantes, SemFaixa, 0, 0, false, {"T-L20", "T-L5"}},
        TCasoLista{"lactantes ate 10 dias", Lactantes, PorDias, -1, 10, false, {"T-L5"}},
        TCasoLista{"lactantes paridas ate 10 dias atras", Lactantes, PorDatas, -1, 10, false, {"T-L20"}},
        TCasoLista{"vazias", Vazias, SemFaixa, 0, 0, false, {"T-V30", "T-V3"}},
        TCasoLista{"vazias desde 7 dias atras", Vazias, PorDatas, 7, -1, false, {"T-V3"}},
        TCasoLista{"marras", Marras, SemFaixa, 0, 0, false, {"T-M250", "T-M150"}},
        TCasoLista{"marras de 200 a 300 dias de idade", Marras, PorDias, 200, 300, false, {"T-M250"}},
        TCasoLista{"marras entradas nos ultimos 30 dias", Marras, PorDatas, 30, -1, false, {"T-M250"}},
        TCasoLista{"todas sem marras", Todas, SemFaixa, 0, 0, false, kTodasComCiclos},
        TCasoLista{"todas com marras", Todas, SemFaixa, 0, 0, true,
                   kTodasComCiclos + QStringList{QStringLiteral("T-M150"), QStringLiteral("T-M250")}}),
    [](const ::testing::TestParamInfo<TCasoLista>& i) { return NomeCaso(i.param.nome); });

// ---- the window ---------------------------------------------------------------------------------

TEST_F(SelecionaMatrizes, TodasEscondeOFiltroEEncolheAJanelaEOsOutrosItensMostram) {
    TfmrRelSelecionaMatrizes* f = Abre();
    const int projetada = f->AlturaProjetada();
    EXPECT_EQ(f->height(), projetada);
    EXPECT_TRUE(f->gbFiltro->isVisible());
    EXPECT_FALSE(f->cbIncluiLeitoas->isVisible());
    // Kept as the reference for the moves below: the grid has to rise by exactly what the window
    // loses and come back to this same position.
    const int topoGrade = f->Grid1->y();
    EXPECT_GT(topoGrade, f->gbFiltro->geometry().bottom());
    EscolheItem(f, Todas);
    EXPECT_FALSE(f->gbFiltro->isVisible());
    // Hiding the filter box takes away its height plus a gap of 5, from the window's height and
    // from the grid's top alike.
    EXPECT_EQ(f->height(), projetada - f->gbFiltro->height() - 5);
    EXPECT_EQ(f->Grid1->y(), topoGrade - f->gbFiltro->height() - 5);
    EXPECT_TRUE(f->cbIncluiLeitoas->isVisible());
    EXPECT_GT(f->btConfirmar->y(), f->Grid1->geometry().bottom());
    // Going back to an item with a filter must restore the exact measures, so switching items back
    // and forth does not add up shifts.
    EscolheItem(f, Lactantes);
    EXPECT_TRUE(f->gbFiltro->isVisible());
    EXPECT_EQ(f->height(), projetada);
    EXPECT_EQ(f->Grid1->y(), topoGrade);
    EXPECT_FALSE(f->cbIncluiLeitoas->isVisible());
    EXPECT_EQ(f->rb1->text(), QStringLiteral("pelos dias de lactação"));
    EXPECT_EQ(f->rb2->text(), QStringLiteral("pelo dia do parto"));
    EXPECT_EQ(f->seMatriz->vdSearchFormCaption, QStringLiteral("Matrizes Lactantes"));
    EscolheItem(f, Marras);
    EXPECT_EQ(f->rb1->text(), QStringLiteral("pela idade"));
    EXPECT_EQ(f->rb2->text(), QStringLiteral("pela data de entrada"));
}

TEST_F(SelecionaMatrizes, OItemDasMarrasLevaOTermoDaGranja) {
    TfmrRelSelecionaMatrizes* f = Abre();
    const QString plural = ContextoGranja.Termo(1).plural;
    ASSERT_FALSE(plural.isEmpty());
    // The caption comes from the farm's own term for gilts, and the leading "&" is Qt's mark for
    // the keyboard shortcut. The check box uses the same term without it.
    EXPECT_EQ(f->rgEstadoReprodutivo->Items().value(Marras), QStringLiteral("&") + plural);
    EXPECT_EQ(f->cbIncluiLeitoas->Caption(), QStringLiteral("Incluir ") + plural);
    EXPECT_EQ(f->rgEstadoReprodutivo->ItemIndex(), int(Gestantes));
    EXPECT_EQ(f->Filtro().estado, QStringLiteral("G"));
    EXPECT_TRUE(f->Filtro().somenteAtivas);
    EXPECT_TRUE(f->Filtro().somenteComCiclos);
    EXPECT_FALSE(f->Filtro().somenteMarras);
}

TEST_F(SelecionaMatrizes, DiasDigitadosComADataMarcadaSaoIgnorados) {
    TfmrRelSelecionaMatrizes* f = Abre();
    f->rb2->click();
    Digita(f->edDiaIni, QStringLiteral("20"), f->edDiaFim);
    Digita(f->edDiaFim, QStringLiteral("60"), f->Grid1);
    // Both limits stay at 0 while the date button is marked, so the search returns all three
    // pregnant sows. Had 20 to 60 counted, only T-G40 would be left.
    EXPECT_EQ(f->Filtro().diasMinimo, 0);
    EXPECT_EQ(f->Filtro().diasMaximo, 0);
    f->btLocalizar->click();
    Processa();
    EXPECT_EQ(Listadas(f), (QStringList{QStringLiteral("T-G80"), QStringLiteral("T-G40"), QStringLiteral("T-G10")}));
    // with the day button they count
    f->rb1->click();
    // Nothing is typed again: the edits still hold 20 and 60, and marking rb1 is enough to bring
    // them into the filter.
    f->btLocalizar->click();
    Processa();
    EXPECT_EQ(Listadas(f), QStringList{QStringLiteral("T-G40")});
}

TEST_F(SelecionaMatrizes, SalaERacaFiltramABusca) {
    r.InsereSala(71, 1);
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
    // T-G10 and T-G80 share the room but only T-G80 gets the breed, so the room search lists two
    // sows and adding the breed narrows it to one.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 71 WHERE cdMatriz IN (%1, %2)").arg(cd[QStringLiteral("T-G10")]).arg(cd[QStringLiteral("T-G80")]));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 902 WHERE cdMatriz = %1").arg(cd[QStringLiteral("T-G80")]));
    TfmrRelSelecionaMatrizes* f = Abre();
    Digita(f->seSala, QStringLiteral("71"), f->seRaca);
    f->btLocalizar->click();
    Processa();
    EXPECT_EQ(Listadas(f), (QStringList{QStringLiteral("T-G80"), QStringLiteral("T-G10")}));
    Digita(f->seRaca, QStringLiteral("902"), f->Grid1);
    f->btLocalizar->click();
    Processa();
    EXPECT_EQ(Listadas(f), QStringList{QStringLiteral("T-G80")});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// ---- the group ----------------------------------------------------------------------------------

TEST_F(SelecionaMatrizes, UmaMatrizEnviadaPelaGradeEPelaPesquisaFicaUmaVez) {
    TfmrRelSelecionaMatrizes* f = Abre();
    Envia(f, QStringLiteral("T-G40"));
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G40")}));
    // Entering an id in the look-up sends the sow without btEnviar. She is already in the group,
    // so neither a second row nor a new position may appear.
    Digita(f->seMatriz, QStringLiteral("T-G40"), f->Grid1);
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G40")}));
    // a sow not yet chosen joins at the end, and the grid goes to her
    Digita(f->seMatriz, QStringLiteral("T-G10"), f->Grid1);
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G40"), QStringLiteral("T-G10")}));
    EXPECT_EQ(f->ItensLista(), Legendas({QStringLiteral("T-G40"), QStringLiteral("T-G10")}));
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 2"));
    EXPECT_EQ(f->Grid1->currentIndex().row(), int(Listadas(f).indexOf(QStringLiteral("T-G10"))));
    // the grid marks the chosen ones
    const int marca = f->Query.IndiceCampo(QStringLiteral("Selecionada"));
    EXPECT_EQ(f->Query.Valor(int(Listadas(f).indexOf(QStringLiteral("T-G10"))), marca).toString().trimmed(), QStringLiteral(">"));
    EXPECT_EQ(f->Query.Valor(int(Listadas(f).indexOf(QStringLiteral("T-G80"))), marca).toString().trimmed(), QString());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(SelecionaMatrizes, EnviarRetornarEMoverTocamSoOGrupoDaGranja) {
    TfmrRelSelecionaMatrizes* f = Abre();
    for (const char* id : {"T-G80", "T-G40", "T-G10"}) Envia(f, QLatin1String(id));
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G80"), QStringLiteral("T-G40"), QStringLiteral("T-G10")}));
    // Row 1 is T-G40; moving her up swaps her with T-G80 and gives T-G40, T-G80, T-G10. Returning
    // row 0 then removes T-G40, and the other two must be renumbered 1 and 2 with no hole left at
    // the front.
    f->Lista->setCurrentRow(1);
    f->btcima->click();
    Processa();
    EXPECT_EQ(Granja(2), granja2);
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G40"), QStringLiteral("T-G80"), QStringLiteral("T-G10")}));
    f->Lista->setCurrentRow(0);
    f->btVoltar->click();
    Processa();
    EXPECT_EQ(Granja(2), granja2);
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G80"), QStringLiteral("T-G10")}));
    EXPECT_EQ(f->ItensLista(), Legendas({QStringLiteral("T-G80"), QStringLiteral("T-G10")}));
    f->btVoltarTodos->click();
    Processa();
    EXPECT_EQ(Granja(2), granja2);
    EXPECT_TRUE(Granja(1).empty());
}

TEST_F(SelecionaMatrizes, EnviarTodasNumeraPelosDiasEPelasPosicoesAntigasEmOrdemDecrescente) {
    // positions 1 to 3 already chosen; the search adds a 10-day and a 2-day pregnant sow
    cd[QStringLiteral("T-G02")] = gestante(QStringLiteral("T-G02"), 2);
    Grava(QStringLiteral("T-V30"), 1);
    Grava(QStringLiteral("T-L20"), 2);
    Grava(QStringLiteral("T-V3"), 3);
    // Taken before the picker opens, to be compared with the group after Cancelar.
    const TLinhasGrupo antes = Granja(1);
    TfmrRelSelecionaMatrizes* f = Abre();
    Digita(f->edDiaFim, QStringLiteral("15"), f->Grid1);
    f->btLocalizar->click();
    Processa();
    ASSERT_EQ(Listadas(f), (QStringList{QStringLiteral("T-G10"), QStringLiteral("T-G02")}));
    f->btEnviarTodos->click();
    Processa();
    // Each sow goes in by a provisional number, highest first: a new one by her days, an earlier
    // one by her old position. That gives T-G10 with 10, T-V3 with 3, T-G02 and T-L20 with 2, and
    // T-V30 with 1. In the tie the newly sent T-G02 is expected first. The final positions are
    // then 1 to 5.
    const QStringList ordem{QStringLiteral("T-G10"), QStringLiteral("T-V3"), QStringLiteral("T-G02"), QStringLiteral("T-L20"),
                            QStringLiteral("T-V30")};
    EXPECT_EQ(Granja(1), Esperado(ordem));
    EXPECT_EQ(f->ItensLista(), Legendas(ordem));
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 5"));
    EXPECT_EQ(Granja(2), granja2);
    // Send-all had already renumbered the earlier choices, so Cancelar must bring back their old
    // positions as well as remove the two new sows.
    f->btCancelar->click();
    Processa();
    EXPECT_EQ(Granja(1), antes);
}

// ---- the entry point of the sow-card page -------------------------------------------------------

// Drives the modal picker once it shows: sends the sows and confirms or cancels.
void AoAbrirModal(const QStringList& enviar, bool confirma, bool& viu) {
    // SelecionaParaFicha does not return until the modal picker closes, so the clicks have to come
    // from a timer armed before the call. Each tick that finds no visible picker returns and waits
    // for the next one.
    auto* vigia = new QTimer;
    vigia->setInterval(20);
    // The ids and the confirm flag are copied because this function returns before the timer
    // fires. viu is held by reference, so the caller's variable must still exist when the picker
    // opens.
    QObject::connect(vigia, &QTimer::timeout, [=, &viu] {
        auto* f = qobject_cast<TfmrRelSelecionaMatrizes*>(QApplication::activeModalWidget());
        if (!f || !f->isVisible()) return;
        // Stopped before any click, so a tick handled during the sends cannot run this block a
        // second time. deleteLater is used because the timer is still emitting the signal being
        // handled.
        vigia->stop();
        vigia->deleteLater();
        viu = true;
        for (const QString& id : enviar) {
            QStringList ids;
            // Read again for each sow, so the row number fits the grid as it stands after the
            // previous send.
            for (int i = 0; i < f->Query.RecordCount(); ++i) ids << f->Query.Valor(i, f->Query.IndiceCampo(QStringLiteral("ID1"))).toString().trimmed();
            f->Grid1->selectRow(int(ids.indexOf(id)));
            f->btEnviar->click();
        }
        (confirma ? f->btConfirmar : f->btCancelar)->click();
    });
    vigia->start();
}

TEST_F(SelecionaMatrizes, AFichaRecebeAListaConfirmadaEOCanceladoNadaMuda) {
    // The old caption shows both outcomes: cancelling leaves it in the list, and confirming
    // replaces it instead of adding to it.
    QStringList lista{QStringLiteral("1:  ANTIGA")};
    bool viu = false;
    AoAbrirModal({QStringLiteral("T-G10"), QStringLiteral("T-G80")}, false, viu);
    EXPECT_FALSE(TfmrRelSelecionaMatrizes::SelecionaParaFicha(nullptr, lista));
    EXPECT_TRUE(viu);
    EXPECT_EQ(lista, QStringList{QStringLiteral("1:  ANTIGA")});
    EXPECT_TRUE(Granja(1).empty());

    viu = false;
    AoAbrirModal({QStringLiteral("T-G10"), QStringLiteral("T-G80")}, true, viu);
    EXPECT_TRUE(TfmrRelSelecionaMatrizes::SelecionaParaFicha(nullptr, lista));
    EXPECT_TRUE(viu);
    // The order is that of the sends, T-G10 then T-G80, and not the grid's, where T-G80 comes
    // first.
    EXPECT_EQ(lista, Legendas({QStringLiteral("T-G10"), QStringLiteral("T-G80")}));
    EXPECT_EQ(Granja(1), Esperado({QStringLiteral("T-G10"), QStringLiteral("T-G80")}));
    // Confirming must also end the picker's transaction and leave the shared connection free.
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

}  // namespace

namespace {

// Cancelling the progress window stops the numbering after the rows already walked; the rest
// keep their provisional positions inside the dialog's transaction, which Cancelar undoes.
TEST_F(SelecionaMatrizes, EnviarTodasInterrompidaParaNaLinhaEmQueParou) {
    // The same conditions as the picker's opening filter, passed straight to the send-all function
    // with no window, so the three pregnant sows go in with provisional positions 80, 40 and 10.
    TmrSQLSelecaoMatrizes::TFiltroSelecao filtro;
    filtro.estado = QStringLiteral("G");
    filtro.somenteAtivas = filtro.somenteComCiclos = true;
    TvdQuery q(&r.Conexao());
    int perguntas = 0;
    // The callback answers whether to go on: yes to the first and second questions, no to the
    // third. Two rows are numbered and returned, and T-G10 is not reached.
    const auto itens = GrupoSelecao::EnviaTodasMatrizes(q, filtro, [&] { return ++perguntas <= 2; });
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].Legenda(), QStringLiteral("1:  T-G80"));
    EXPECT_EQ(itens[1].Legenda(), QStringLiteral("2:  T-G40"));
    // the third keeps her day count as her position
    EXPECT_EQ(Granja(1), (TLinhasGrupo{{cd[QStringLiteral("T-G80")], 1}, {cd[QStringLiteral("T-G40")], 2}, {cd[QStringLiteral("T-G10")], 10}}));
    EXPECT_EQ(Granja(2), granja2);
}

}  // namespace

namespace {

// The breed look-up offers the genetics brands for the integrator Galdren, the farm's breeds otherwise.
TEST_F(SelecionaMatrizes, ARacaDaGaldrenEhAMarcaDaGenetica) {
    TfmrRelSelecionaMatrizes* comum = Abre();
    EXPECT_EQ(comum->seRaca->Config.vdTableName, QStringLiteral("emrRaca"));
    EXPECT_FALSE(comum->seRaca->Config.vdSQL.join(QLatin1Char(' ')).contains(QStringLiteral("emrMarcaGaldren"), Qt::CaseInsensitive));
    // Set before the second picker is created, since the first one has already built its look-up.
    // The lower-case spelling checks that the name is matched regardless of case.
    ContextoGranja.nmIntegradora = QStringLiteral("galdren");
    TfmrRelSelecionaMatrizes* galdren = Abre();
    EXPECT_TRUE(galdren->seRaca->Config.vdSQL.join(QLatin1Char(' ')).contains(QStringLiteral("emrMarcaGaldren"), Qt::CaseInsensitive));
    // The key keeps the name cdRaca even though the rows now come from the brands table.
    EXPECT_EQ(galdren->seRaca->Config.vdPrimaryKeyName, QStringLiteral("cdRaca"));
}

}  // namespace
