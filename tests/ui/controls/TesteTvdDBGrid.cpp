// The data grid: titles, check values, calendar dates, check toggling, markers, marking and painting.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "ui/ApoioUI.h"
#include "ui/controls/TvdDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TCasoTitulo {
    const char* entrada;
    const char* esperado;
};
void PrintTo(const TCasoTitulo& c, std::ostream* os) { *os << "'" << c.entrada << "'"; }
class TTituloGrade : public ::testing::TestWithParam<TCasoTitulo> {};
TEST_P(TTituloGrade, Capitaliza) {
    EXPECT_EQ(TvdDBGrid::TituloCapitalizado(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, TTituloGrade,
                         ::testing::Values(TCasoTitulo{"data de PARTO", "Data de Parto"},
                                           TCasoTitulo{"PESO MÉDIO (KG)", "Peso Médio (KG)"}, TCasoTitulo{"ID", "Id"},
                                           TCasoTitulo{"nº de leitões", "Nº de Leitões"},
                                           TCasoTitulo{"  código  ", "Código"}, TCasoTitulo{"", ""}));

TEST(TvdDBGridValor, ValorMarcado) {
    EXPECT_TRUE(TvdDBGrid::ValorMarcado(QString("S")));
    EXPECT_TRUE(TvdDBGrid::ValorMarcado(QString("1")));
    EXPECT_FALSE(TvdDBGrid::ValorMarcado(QString("s")));
    EXPECT_FALSE(TvdDBGrid::ValorMarcado(QString("N")));
    EXPECT_FALSE(TvdDBGrid::ValorMarcado(QString("")));
    EXPECT_FALSE(TvdDBGrid::ValorMarcado(QVariant()));
    EXPECT_TRUE(TvdDBGrid::ValorMarcado(QVariant(1)));
    EXPECT_FALSE(TvdDBGrid::ValorMarcado(QVariant(2)));
    EXPECT_TRUE(TvdDBGrid::ValorMarcado(QVariant(true)));
}

class TGradeBanco : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        banco = std::make_unique<TBancoTeste>(ambiente);
        q = std::make_unique<TvdQuery>(&banco->Conexao());
        q->SQL() << "SELECT * FROM (SELECT 1 AS cd, 'S' AS flAtivo, 50 AS Pct, CAST('1969-01-02' AS DATE) AS dtA, "
                    "CAST('2024-03-15 14:30:00' AS TIMESTAMP) AS dtB FROM rdb$database "
                    "UNION ALL SELECT 2, 'N', 100, NULL, NULL FROM rdb$database "
                    "UNION ALL SELECT 3, 's', 0, NULL, NULL FROM rdb$database) ORDER BY cd";
        q->Open();
        grade.SetDataSet(q.get());
        grade.AddColumn("cd", "CÓDIGO", 60);
        grade.AddColumn("flAtivo", "ativo", 60).vdColStyle = vdcosCheckbox;
        grade.AddColumn("Pct", "progresso", 100).vdColStyle = vdcosProgressBar;
        grade.AddColumn("dtA", "data", 80);
        grade.AddColumn("dtB", "data hora", 80);
        grade.AplicaColunas();
    }
    std::unique_ptr<TBancoTeste> banco;
    std::unique_ptr<TvdQuery> q;
    TvdDBGrid grade;
};

TEST_F(TGradeBanco, DatasPeloTipoDeCalendario) {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    EXPECT_EQ(grade.TextoCelula(0, q->IndiceCampo("dtA")), "2");
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    EXPECT_EQ(grade.TextoCelula(0, q->IndiceCampo("dtB")), "15/03/2024");
    EXPECT_EQ(grade.TextoCelula(1, q->IndiceCampo("dtB")), "");
    grade.OnGetText = [](const QString& campo, int, QString& texto) {
        if (campo.compare("cd", Qt::CaseInsensitive) == 0) texto = "#" + texto;
    };
    EXPECT_EQ(grade.TextoCelula(2, q->IndiceCampo("cd")), "#3");
}

// The literals come back as blank-padded CHAR, as CHAR columns do.
TEST_F(TGradeBanco, DuploCliqueAlternaCheckGravandoSN) {
    QList<QPair<int, QString>> gravados;
    EXPECT_THROW(grade.AlternaCheck(0, q->IndiceCampo("flAtivo")), EvdErro);  // read-only without a writer
    grade.vdOnGravaCheck = [&](int linha, const QString&, const QString& valor) { gravados << qMakePair(linha, valor); };
    grade.AlternaCheck(0, q->IndiceCampo("flAtivo"));
    grade.AlternaCheck(1, q->IndiceCampo("flAtivo"));
    grade.AlternaCheck(2, q->IndiceCampo("flAtivo"));  // lower-case s reads unchecked
    grade.AlternaCheck(0, q->IndiceCampo("cd"));       // not a check-box column: nothing
    ASSERT_EQ(gravados.size(), 3);
    EXPECT_EQ(gravados[0].second, "N");
    EXPECT_EQ(gravados[1].second, "S");
    EXPECT_EQ(gravados[2].second, "S");
}

TEST_F(TGradeBanco, MarcadorDeOrdemForaDoLimite) {
    grade.SetOrdemColuna(5, true);
    EXPECT_FALSE(grade.GetOrdemColuna(5));
    grade.SetOrdemColuna(1, true);
    EXPECT_TRUE(grade.GetOrdemColuna(1));
    grade.SetOrdemColuna(1, false);
    EXPECT_FALSE(grade.GetOrdemColuna(1));
}

TEST_F(TGradeBanco, MarcacaoDeRegistros) {
    grade.vdPrimaryKey = "cd";
    EXPECT_EQ(grade.ChaveRegistro(0), "00000000001#00000000001");
    grade.MarcaClique(1, Qt::ShiftModifier);  // no marks: nothing
    EXPECT_TRUE(grade.Marcados().isEmpty());
    grade.MarcaClique(0, Qt::ControlModifier);
    grade.MarcaClique(0, Qt::ControlModifier);
    EXPECT_TRUE(grade.Marcados().isEmpty());
    grade.MarcaClique(0, Qt::NoModifier);
    grade.MarcaClique(2, Qt::ShiftModifier);
    EXPECT_EQ(grade.Marcados().size(), 3);
    grade.MarcaClique(1, Qt::NoModifier);
    EXPECT_EQ(grade.Marcados(), QStringList{grade.ChaveRegistro(1)});
    grade.LimpaSelecao();
    EXPECT_TRUE(grade.Marcados().isEmpty());
}

// Records are striped by RecNo: the 1st and 3rd (odd) are striped, the 2nd stays white.
TEST_F(TGradeBanco, PintaListrasSelecaoEProgresso) {
    grade.resize(420, 120);
    const int yTitulo = grade.horizontalHeader()->height();
    const int xCd = grade.columnViewportPosition(q->IndiceCampo("cd")) + 40;
    const int xPct = grade.columnViewportPosition(q->IndiceCampo("Pct"));
    QImage img;
    auto pixel = [&](int x, int linha) { return img.pixelColor(x, yTitulo + linha * 21 + 10); };

    grade.selectRow(1);
    img = grade.grab().toImage();
    EXPECT_EQ(pixel(xCd, 0), CorTColor(vdCoresGrade::Listra));  // RecNo 1 is striped
    EXPECT_EQ(pixel(xCd, 1), CorTColor(vdCoresGrade::Selecao));
    EXPECT_EQ(pixel(2, 1), CorTColor(vdCoresGrade::BarraSelecao));  // the bar at the row's left edge
    EXPECT_EQ(pixel(xCd, 2), CorTColor(vdCoresGrade::Listra));      // RecNo 3 is striped too
    // Progress 50 fills half of the cell; 0 leaves it empty; a selected row draws it in white.
    EXPECT_EQ(pixel(xPct + 20, 0), CorTColor(vdCores::TextoCinza));
    EXPECT_EQ(pixel(xPct + 80, 0), CorTColor(vdCoresGrade::Listra));
    EXPECT_EQ(pixel(xPct + 20, 2), CorTColor(vdCoresGrade::Listra));
    EXPECT_EQ(pixel(xPct + 50, 1), QColor(Qt::white));  // 100 in the selected row

    grade.selectRow(2);
    img = grade.grab().toImage();
    EXPECT_EQ(pixel(xCd, 1), QColor(Qt::white));  // RecNo 2, no longer selected
    EXPECT_EQ(pixel(xPct + 90, 1), CorTColor(vdCores::TextoCinza));  // 100 fills the whole cell
    EXPECT_EQ(pixel(xCd, 2), CorTColor(vdCoresGrade::Selecao));
    EXPECT_EQ(pixel(2, 2), CorTColor(vdCoresGrade::BarraSelecao));
    EXPECT_NE(pixel(2, 1), CorTColor(vdCoresGrade::BarraSelecao));  // the bar follows the selection
}

// A column may be headed apart from its values, by nothing at all, and coloured on its own.
TEST_F(TGradeBanco, TituloAlinhadoSemTituloECorDaColuna) {
    grade.Columns()[0].Alignment = Qt::AlignRight;
    grade.Columns()[0].TitleAlignment = Qt::AlignHCenter;
    grade.Columns()[2].SemTitulo = true;
    grade.Columns()[2].Cor = QColor(200, 30, 30);
    grade.AplicaColunas();
    EXPECT_EQ(grade.TituloColuna(q->IndiceCampo("Pct")), QString());
    EXPECT_EQ(grade.TituloColuna(q->IndiceCampo("cd")), QStringLiteral("CÓDIGO"));
    grade.resize(420, 120);
    const int yTitulo = grade.horizontalHeader()->height();
    const int xPct = grade.columnViewportPosition(q->IndiceCampo("Pct"));
    const QImage img = grade.grab().toImage();
    EXPECT_EQ(img.pixelColor(xPct + 20, yTitulo + 10), QColor(200, 30, 30));  // the bar of row 1 in the column's colour
    // the heading follows its own alignment, not the values'
    grade.Columns()[0].Width = 200;
    grade.AplicaColunas();
    const auto primeiroEscuro = [&] {
        const QImage t = grade.grab().toImage();
        const int x0 = grade.columnViewportPosition(q->IndiceCampo("cd"));
        for (int x = x0 + 2; x < x0 + 200; ++x)
            for (int y = 3; y < yTitulo - 3; ++y)
                if (t.pixelColor(x, y).lightness() < 160) return x - x0;
        return -1;
    };
    const int centro = primeiroEscuro();
    grade.Columns()[0].TitleAlignment = {};  // as the values: right
    const int direita = primeiroEscuro();
    grade.Columns()[0].TitleAlignment = Qt::AlignLeft;
    const int esquerda = primeiroEscuro();
    EXPECT_GT(esquerda, 0);
    EXPECT_LT(esquerda, centro);
    EXPECT_LT(centro, direita);
}

TEST_F(TGradeBanco, LarguraNuncaCortaOTitulo) {
    // Widths come from forms laid out for another font: a narrow one grows to its title,
    // a wide one is kept.
    TvdDBGrid estreita;
    estreita.SetDataSet(q.get());
    estreita.AddColumn("cd", "Código", 10);
    estreita.AddColumn("Pct", "progresso", 300);
    estreita.AddColumn("dtA", "data", 80);  // the last column stretches to the grid's edge
    estreita.AplicaColunas();
    QHeaderView* h = estreita.horizontalHeader();
    const int cd = q->IndiceCampo("cd");
    const QString titulo = estreita.model()->headerData(cd, Qt::Horizontal).toString();
    EXPECT_FALSE(titulo.isEmpty());
    EXPECT_GT(h->sectionSize(cd), QFontMetrics(h->font()).horizontalAdvance(titulo));
    EXPECT_EQ(h->sectionSize(q->IndiceCampo("Pct")), 300);

    // measured in the bold font the title row paints, as it paints it (capitalised): a title
    // wider in that font than in the header's own was cut ("Grupo de Cobertu")
    TvdDBGrid larga;
    larga.SetDataSet(q.get());
    larga.AddColumn("cd", "Grupo de Cobertura", 90);
    larga.AddColumn("Pct", "PREVISÃO DE PARTO", 90);
    larga.AddColumn("dtA", "data", 80);
    larga.AplicaColunas();
    const QFontMetrics pintura(TvdDBGrid::FonteTitulo());
    for (const char* campo : {"cd", "Pct"}) {
        const int c = q->IndiceCampo(campo);
        const QString t = TvdDBGrid::TituloCapitalizado(larga.TituloColuna(c));
        EXPECT_GE(larga.horizontalHeader()->sectionSize(c), pintura.horizontalAdvance(t) + 5) << t.toStdString();
    }
}

TEST_F(TGradeBanco, ColunaEscondida) {
    grade.SetColunaVisivel("dtB", false);
    EXPECT_TRUE(grade.isColumnHidden(q->IndiceCampo("dtB")));
    EXPECT_FALSE(grade.isColumnHidden(q->IndiceCampo("dtA")));
}

}  // namespace

// ---- range marking over a secondary index -----------------------------------------------

namespace {

// Six records in the order of the secondary index grp: A A B B B C (keys cd 1..6).
class TMarcacaoGrade : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        banco = std::make_unique<TBancoTeste>(ambiente);
        q = std::make_unique<TvdQuery>(&banco->Conexao());
        q->SQL() << "SELECT * FROM (SELECT 1 AS cd, 'A' AS grp FROM rdb$database UNION ALL SELECT 2, 'A' FROM rdb$database "
                    "UNION ALL SELECT 3, 'B' FROM rdb$database UNION ALL SELECT 4, 'B' FROM rdb$database "
                    "UNION ALL SELECT 5, 'B' FROM rdb$database UNION ALL SELECT 6, 'C' FROM rdb$database) ORDER BY grp, cd";
        q->Open();
        grade.SetDataSet(q.get());
        grade.vdPrimaryKey = "cd";
        grade.vdSecundaryIndex = "grp";
    }
    // The rows of `g` whose keys are among `chaves`, in row order.
    QList<int> linhasDasChaves(const TvdDBGrid& g, const QStringList& chaves) const {
        QList<int> r;
        for (int i = 0; i < q->RecordCount(); ++i)
            if (chaves.contains(g.ChaveRegistro(i))) r << i;
        return r;
    }
    QList<int> linhasMarcadas() const { return linhasDasChaves(grade, grade.Marcados()); }
    std::unique_ptr<TBancoTeste> banco;
    std::unique_ptr<TvdQuery> q;
    TvdDBGrid grade;
};

struct TCasoIntervalo {
    const char* nome;
    QList<int> marcadas;  // marked first with Ctrl clicks
    int linhaShift;
    QList<int> esperadas;
};
void PrintTo(const TCasoIntervalo& c, std::ostream* os) { *os << c.nome; }

class TIntervaloGrade : public TMarcacaoGrade, public ::testing::WithParamInterface<TCasoIntervalo> {};

TEST_P(TIntervaloGrade, ShiftMarcaDaMarcaAteORegistro) {
    const TCasoIntervalo& c = GetParam();
    for (int linha : c.marcadas) grade.MarcaClique(linha, Qt::ControlModifier);
    ASSERT_EQ(linhasMarcadas(), c.marcadas);
    grade.MarcaClique(c.linhaShift, Qt::ShiftModifier);
    EXPECT_EQ(linhasMarcadas(), c.esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TIntervaloGrade,
    ::testing::Values(
        TCasoIntervalo{"DepoisDaUltimaVoltaAteEla", {0}, 5, {0, 1, 2, 3, 4, 5}},
        TCasoIntervalo{"AntesDaPrimeiraAvancaAteEla", {5}, 0, {0, 1, 2, 3, 4, 5}},
        TCasoIntervalo{"ParaNaMarcaDaUltima", {1}, 5, {1, 2, 3, 4, 5}},
        TCasoIntervalo{"EntreAsMarcasVoltaAtePrimeira", {0, 5}, 3, {0, 1, 2, 3}},
        TCasoIntervalo{"EntreAsMarcasParaNaPrimeira", {1, 5}, 3, {1, 2, 3}},
        TCasoIntervalo{"MesmoIndiceComAMarcaAtras", {2}, 4, {2, 3, 4}},
        TCasoIntervalo{"MesmoIndiceComAMarcaAFrente", {4}, 2, {2, 3, 4}},
        TCasoIntervalo{"MesmoIndiceDaUltimaMarca", {0, 2}, 4, {2, 3, 4}},
        TCasoIntervalo{"NaPrimeiraMarcaNadaMuda", {0, 5}, 0, {0, 5}},
        TCasoIntervalo{"NaUltimaMarcaNadaMuda", {0, 5}, 5, {0, 5}},
        TCasoIntervalo{"SemMarcasNadaMuda", {}, 3, {}}),
    [](const ::testing::TestParamInfo<TCasoIntervalo>& i) { return std::string(i.param.nome); });

// The same rules driven by real mouse clicks on the shown grid.
TEST_F(TMarcacaoGrade, CliquesDoMouse) {
    QWidget janela;
    grade.setParent(&janela);
    grade.setGeometry(0, 0, 300, 200);
    Mostra(&janela);
    auto centro = [&](int linha) { return grade.visualRect(grade.model()->index(linha, 0)).center(); };
    QWidget* vp = grade.viewport();

    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, centro(1));
    EXPECT_EQ(linhasMarcadas(), QList<int>({1}));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, centro(4));
    EXPECT_EQ(linhasMarcadas(), QList<int>({1, 2, 3, 4}));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, centro(3));
    EXPECT_EQ(linhasMarcadas(), QList<int>({1, 2, 4}));
    // Pressing a marked record keeps the group (it may be dragged); releasing inside leaves just it.
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, centro(2));
    EXPECT_EQ(linhasMarcadas(), QList<int>({1, 2, 4}));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, centro(2));
    EXPECT_EQ(linhasMarcadas(), QList<int>({2}));
    // A right click without Shift marks nothing; with Shift it marks the range.
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, centro(5));
    EXPECT_EQ(linhasMarcadas(), QList<int>({2}));
    QTest::mouseClick(vp, Qt::RightButton, Qt::ShiftModifier, centro(0));
    EXPECT_EQ(linhasMarcadas(), QList<int>({0, 1, 2}));
    grade.setParent(nullptr);
}

// A plain press drags the marked records once the pointer moves past the drag threshold.
class TGradeArrastoTeste : public TvdDBGrid {
public:
    QList<QStringList> arrastos;  // the keys each drag carried
protected:
    void IniciaArrasto(QMimeData* dados) override {
        arrastos << QString::fromUtf8(dados->data(TipoMimeMarcados)).split('\n', Qt::SkipEmptyParts);
        delete dados;
    }
};

struct TCasoArrasto {
    const char* nome;
    QList<int> marcadas;  // marked first with Ctrl clicks
    Qt::KeyboardModifiers mods;
    int linha;             // pressed, moved from, released on
    int deslocamento;      // in drag thresholds (0: a move short of it)
    QList<int> arrastadas; // keys of the drag, in row order; empty: no drag
    QList<int> depois;     // marks after the release
};
void PrintTo(const TCasoArrasto& c, std::ostream* os) { *os << c.nome; }

class TArrastoGrade : public TMarcacaoGrade, public ::testing::WithParamInterface<TCasoArrasto> {};

TEST_P(TArrastoGrade, CliqueSimplesArrastaAsMarcas) {
    const TCasoArrasto& c = GetParam();
    TGradeArrastoTeste arrasta;
    arrasta.SetDataSet(q.get());
    arrasta.vdPrimaryKey = "cd";
    arrasta.vdSecundaryIndex = "grp";
    QWidget janela;
    arrasta.setParent(&janela);
    arrasta.setGeometry(0, 0, 300, 200);
    Mostra(&janela);
    auto linhas = [&](const QStringList& chaves) { return linhasDasChaves(arrasta, chaves); };
    for (int linha : c.marcadas) arrasta.MarcaClique(linha, Qt::ControlModifier);
    ASSERT_EQ(linhas(arrasta.Marcados()), c.marcadas);

    QWidget* vp = arrasta.viewport();
    const QPoint inicio = arrasta.visualRect(arrasta.model()->index(c.linha, 0)).center();
    const int passo = c.deslocamento == 0 ? QApplication::startDragDistance() - 1
                                          : c.deslocamento * QApplication::startDragDistance();
    QTest::mousePress(vp, Qt::LeftButton, c.mods, inicio);
    QTest::mouseMove(vp, inicio + QPoint(passo, 0));
    const QPoint fim = inicio + QPoint(c.deslocamento == 0 ? passo : passo + 1, 0);
    QTest::mouseMove(vp, fim);  // a further move starts no second drag
    QTest::mouseRelease(vp, Qt::LeftButton, c.mods, fim);

    if (c.arrastadas.isEmpty()) {
        EXPECT_TRUE(arrasta.arrastos.isEmpty());
    } else {
        ASSERT_EQ(arrasta.arrastos.size(), 1);
        EXPECT_EQ(linhas(arrasta.arrastos[0]), c.arrastadas);
        EXPECT_EQ(arrasta.arrastos[0].size(), c.arrastadas.size());
    }
    EXPECT_EQ(linhas(arrasta.Marcados()), c.depois);
    arrasta.setParent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TArrastoGrade,
    ::testing::Values(
        TCasoArrasto{"GrupoMarcadoArrastadoInteiro", {1, 3, 4}, Qt::NoModifier, 3, 2, {1, 3, 4}, {1, 3, 4}},
        TCasoArrasto{"RegistroNaoMarcadoArrastaSoEle", {1, 3}, Qt::NoModifier, 5, 2, {5}, {5}},
        TCasoArrasto{"SemMarcasArrastaOClicado", {}, Qt::NoModifier, 0, 1, {0}, {0}},
        TCasoArrasto{"AquemDoLimiarNaoArrastaESoltarDeixaUm", {1, 3}, Qt::NoModifier, 3, 0, {}, {3}},
        TCasoArrasto{"CtrlNaoArrasta", {1}, Qt::ControlModifier, 2, 2, {}, {1, 2}}),
    [](const ::testing::TestParamInfo<TCasoArrasto>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

struct CasoEncurta {
    const char* nome;
    const char* texto;
    int largura;          // in widths of "M"
    const char* fim;      // the end the result keeps ("" when not checked)
};
void PrintTo(const CasoEncurta& c, std::ostream* os) { *os << c.nome; }

const CasoEncurta kEncurta[] = {
    {"cabe_inteiro", "SALA 12", 20, "SALA 12"},
    {"meio_sai_ultima_palavra_fica", "ALOJAMENTO DE MATRIZES GESTANTES NUMERO 12", 12, "... 12"},
    {"ultima_palavra_longa_demais", "SALA ALOJAMENTODEMATRIZESGESTANTES", 6, ""},
    {"sem_espacos", "ALOJAMENTODEMATRIZESGESTANTES", 8, ""},
};

class TEncurtaCaminho : public ::testing::TestWithParam<CasoEncurta> {};

TEST_P(TEncurtaCaminho, CabeNaLarguraGuardandoOFim) {
    const CasoEncurta& c = GetParam();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    const QFontMetrics fm(f);
    const int largura = c.largura * fm.horizontalAdvance(QLatin1Char('M'));
    const QString texto = QString::fromLatin1(c.texto);
    const QString r = TvdDBGrid::EncurtaComoCaminho(texto, fm, largura);
    EXPECT_LE(fm.horizontalAdvance(r), largura) << r.toStdString();
    if (fm.horizontalAdvance(texto) <= largura) EXPECT_EQ(r, texto);
    else EXPECT_NE(r, texto);
    if (*c.fim) EXPECT_TRUE(r.endsWith(QString::fromLatin1(c.fim))) << r.toStdString();
    if (QString::fromLatin1(c.fim).startsWith(QLatin1String("...")))
        EXPECT_TRUE(texto.startsWith(r.left(r.indexOf(QLatin1String("..."))))) << "the start is the text's own";
}

INSTANTIATE_TEST_SUITE_P(Casos, TEncurtaCaminho, ::testing::ValuesIn(kEncurta),
                         [](const ::testing::TestParamInfo<CasoEncurta>& i) { return std::string(i.param.nome); });

// One text cell per row, wide enough to see the frames; every painted cell is reported.
class TGradeOpcoes : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        banco = std::make_unique<TBancoTeste>(ambiente);
        q = std::make_unique<TvdQuery>(&banco->Conexao());
        q->SQL() << "SELECT * FROM (SELECT 1 AS cd, 'MATERNIDADE 1 ALA NORTE PROXIMO AO ESCRITORIO 7' AS nmSala FROM rdb$database "
                    "UNION ALL SELECT 2, 'CRECHE 2' FROM rdb$database "
                    "UNION ALL SELECT 3, 'GESTACAO 3' FROM rdb$database) ORDER BY cd";
        q->Open();
        grade.SetDataSet(q.get());
        grade.AddColumn("cd", "código", 60);
        grade.AddColumn("nmSala", "nome da sala", 120);
        grade.AplicaColunas();
        grade.resize(260, 110);
        grade.vdOnDrawCell = [this](const QString& campo, QPainter&, int coluna, int linha, const QRect& r, bool, const QString& texto) {
            celulas[qMakePair(coluna, linha)] = TCelula{campo, r, texto};
        };
    }
    struct TCelula {
        QString campo;
        QRect r;
        QString texto;
    };
    QImage Pinta() {
        celulas.clear();
        return grade.grab().toImage();
    }
    // A pixel of the viewport in the grabbed picture (the titles sit above it).
    QColor Pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y + grade.horizontalHeader()->height()); }

    // The cell painted at grid column c and row l (row 0 is the title row).
    TCelula Cel(int c, int l) const { return celulas.value(qMakePair(c, l)); }
    bool Pintada(int c, int l) const { return celulas.contains(qMakePair(c, l)); }

    std::unique_ptr<TBancoTeste> banco;
    std::unique_ptr<TvdQuery> q;
    TvdDBGrid grade;
    QMap<QPair<int, int>, TCelula> celulas;
};

TEST_F(TGradeOpcoes, EventoDeDesenhoRecebeCadaCelulaComSeuTexto) {
    Pinta();
    ASSERT_TRUE(Pintada(1, 2));
    EXPECT_EQ(Cel(1, 2).campo, "nmSala");
    EXPECT_EQ(Cel(1, 2).texto, "CRECHE 2");
    EXPECT_EQ(Cel(0, 3).texto, "3");
    ASSERT_TRUE(Pintada(1, 0));  // the title row is row 0, without a field
    EXPECT_TRUE(Cel(1, 0).campo.isEmpty());
}

TEST_F(TGradeOpcoes, TextoLongoSoEncurtaComAOpcao) {
    Pinta();
    const QString longo = "MATERNIDADE 1 ALA NORTE PROXIMO AO ESCRITORIO 7";
    EXPECT_EQ(Cel(1, 1).texto, longo);  // cut by the cell's edge, not shortened
    grade.SetvdShortenedPathNames(true);
    Pinta();
    const QString curto = Cel(1, 1).texto;
    EXPECT_TRUE(curto.contains("...")) << curto.toStdString();
    EXPECT_TRUE(curto.endsWith(" 7"));
    EXPECT_EQ(Cel(1, 2).texto, "CRECHE 2");  // a text that fits stays whole
}

TEST_F(TGradeOpcoes, Moldura3DEEstilosDeCelula) {
    const QColor branco(Qt::white), sombra(0xA0, 0xA0, 0xA0), listra = CorTColor(vdCoresGrade::Listra);
    QImage img = Pinta();
    const QRect r = Cel(1, 1).r;  // row 1 is striped
    const int meioY = r.center().y(), meioX = r.center().x();
    EXPECT_EQ(Pixel(img, r.left(), meioY), listra);  // no frame by default
    EXPECT_EQ(Pixel(img, r.left() + 1, meioY), listra);

    grade.SetvdLook3D(true);
    img = Pinta();
    EXPECT_EQ(Pixel(img, r.left(), meioY), branco);
    EXPECT_EQ(Pixel(img, meioX, r.top()), branco);
    EXPECT_EQ(Pixel(img, meioX, r.bottom()), sombra);
    EXPECT_EQ(Pixel(img, r.right(), meioY), sombra);
    EXPECT_EQ(Pixel(img, r.left() + 1, meioY), listra);  // one pixel only on data cells
    // Titles get two pixels.
    const int yTitulo = grade.horizontalHeader()->height() / 2;
    const int xTitulo = grade.columnViewportPosition(1);
    EXPECT_EQ(img.pixelColor(xTitulo, yTitulo), branco);
    EXPECT_EQ(img.pixelColor(xTitulo + 1, yTitulo), branco);

    grade.SetvdCellStyle(vdcsRaised);
    img = Pinta();
    EXPECT_EQ(Pixel(img, r.left() + 1, meioY), branco);
    EXPECT_EQ(Pixel(img, meioX, r.top() + 1), branco);
    EXPECT_EQ(Pixel(img, meioX, r.bottom() - 1), sombra);
    EXPECT_EQ(Pixel(img, r.right() - 1, meioY), sombra);

    grade.SetvdCellStyle(vdcsLowered);
    img = Pinta();
    EXPECT_EQ(Pixel(img, r.left() + 1, meioY), sombra);
    EXPECT_EQ(Pixel(img, meioX, r.top() + 1), sombra);
    EXPECT_EQ(Pixel(img, meioX, r.bottom() - 1), branco);
    EXPECT_EQ(Pixel(img, r.right() - 1, meioY), branco);
    EXPECT_EQ(Pixel(img, r.left(), meioY), branco);  // the 3-D frame stays outside it

    grade.SetvdAcceptClickOnTitle(true);  // a stored flag: the picture does not change
    EXPECT_TRUE(grade.vdAcceptClickOnTitle());
    EXPECT_EQ(Pinta(), img);
}

// Two grids with the 3-D look, raised and lowered, kept as a picture for a look by eye.
TEST_F(TGradeOpcoes, FotografiaDosEstilos) {
    QWidget janela;
    janela.resize(560, 130);
    grade.setParent(&janela);
    grade.setGeometry(5, 5, 270, 120);
    grade.SetvdLook3D(true);
    grade.SetvdCellStyle(vdcsRaised);
    grade.selectRow(1);
    TvdDBGrid rebaixada(&janela);
    rebaixada.SetDataSet(q.get());
    rebaixada.AddColumn("cd", "código", 60);
    rebaixada.AddColumn("nmSala", "nome da sala", 120);
    rebaixada.AplicaColunas();
    rebaixada.setGeometry(285, 5, 270, 120);
    rebaixada.SetvdLook3D(true);
    rebaixada.SetvdCellStyle(vdcsLowered);
    rebaixada.SetvdShortenedPathNames(true);
    janela.show();
    Processa();
    const QImage img = janela.grab().toImage();
    // The same cell of each grid: raised has its light edge inside, lowered its dark one.
    const QRect r = grade.visualRect(grade.model()->index(2, 1));
    const QPoint dentro(r.left() + 1, r.center().y() + grade.horizontalHeader()->height());
    EXPECT_EQ(img.pixelColor(grade.mapTo(&janela, dentro)), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(rebaixada.mapTo(&janela, dentro)), QColor(0xA0, 0xA0, 0xA0));
    const QString pasta = qEnvironmentVariable("MIREL_SHOTS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) img.save(pasta + QStringLiteral("/grade-3d-estilos.png"));
    grade.setParent(nullptr);
}

}  // namespace
