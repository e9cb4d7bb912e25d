/*
 * Provides two configuration dialogs, one for reports and forms and one for chart colours, and the
 * colour picker that the second one opens. Both collect their controls into a TConfigRelGraf and
 * save it for the current company through gravaEmTransacao; they close only when the save
 * succeeds. In the chart dialog the palette index decides the rest: which colours apply, which
 * scheme is saved and whether the six colour buttons are visible. The picker keeps its colour in
 * m_cor and hands it back after exec().
 */
#include "ui/reports/fvdFormConfigRelGraf2002.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only the cancel side is connected here. Each dialog connects accepted itself, because the two
// configuration dialogs must be able to stay open when saving fails.
QDialogButtonBox* botoes(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Confirmar"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel&ar"));
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// The colour goes in as color.name(), which has the form #rrggbb, so transparency is dropped.
void pinta(QFrame* f, const QColor& c) {
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("background:%1;border:1px solid #d2d2d2").arg(c.name()));
}

// Saves inside a transaction of its own; an error is shown and rolled back.
bool gravaEmTransacao(TvdConnection& c, const std::function<void()>& grava) {
    // Commit comes last, so an exception in grava leaves the block without it. The transaction
    // object is destroyed before the handler runs, so no transaction stays open while the message
    // waits for the user. Only exceptions derived from std::exception are turned into false;
    // others pass through.
    try {
        TEscopoTransacao transacao(c);
        grava();
        transacao.Commit();
        return true;
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
}

}  // namespace

// Mode 'F' gives the window its forms title and shows the group for automatic filling; any other
// letter gives the reports title and hides that group. The controls start from fixed defaults,
// since nothing is read from the database here; the Set methods bring in stored values.
TfvdFormConfigRelGraf2002::TfvdFormConfigRelGraf2002(QChar modo, TvdConnection& conexao, QWidget* dono)
    : QDialog(dono), m_conexao(conexao), m_modo(modo), m_cores(PaletaCores(0)) {
    setObjectName(QStringLiteral("fvdFormConfigRelGraf2002"));
    const bool formularios = modo == QLatin1Char('F');
    setWindowTitle(formularios ? QStringLiteral("Configurar Formulários") : QStringLiteral("Configurar Relatórios"));
    auto* l = new QVBoxLayout(this);
    lbTitulo = new QLabel(windowTitle(), this);
    lbTitulo->setStyleSheet(QStringLiteral("font-weight:bold;font-size:13pt"));
    l->addWidget(lbTitulo);
    auto* gbEsquema = new QGroupBox(QStringLiteral(" Esquema de cor "), this);
    auto* le = new QVBoxLayout(gbEsquema);
    rbPretoBranco = new QRadioButton(QStringLiteral("Preto e branco"), gbEsquema);
    rbPBnaImpressao = new QRadioButton(QStringLiteral("Visualizar colorido, imprimir em preto e branco"), gbEsquema);
    rbColorido = new QRadioButton(QStringLiteral("Colorido"), gbEsquema);
    rbColorido->setChecked(true);
    for (auto* r : {rbPretoBranco, rbPBnaImpressao, rbColorido}) le->addWidget(r);
    auto* btOriginal = new QToolButton(gbEsquema);
    btOriginal->setText(QStringLiteral("Padrão"));
    btOriginal->setToolTip(QStringLiteral("Clique aqui para voltar as configurações originais"));
    connect(btOriginal, &QToolButton::clicked, this, [this] { rbColorido->setChecked(true); });
    le->addWidget(btOriginal);
    l->addWidget(gbEsquema);
    cbImprimirRascunho = new QCheckBox(QStringLiteral("Imprimir em modo rascunho (economia de tinta)"), this);
    cbImprimirRascunho->setChecked(true);
    l->addWidget(cbImprimirRascunho);
    gbFormularios = new QGroupBox(QStringLiteral(" Formulários de preenchimento automático "), this);
    auto* lf = new QVBoxLayout(gbFormularios);
    ckUsarFontesGrandes = new QCheckBox(QStringLiteral("Usar fontes grandes no preenchimento"), gbFormularios);
    ckUsarFontesGrandes->setChecked(true);
    ckImprimirLinhasAdicionais = new QCheckBox(QStringLiteral("Imprimir linhas adicionais em branco"), gbFormularios);
    edQtdeLinhasEmBranco = new QLineEdit(QStringLiteral("10"), gbFormularios);
    edQtdeLinhasEmBranco->setMaxLength(2);
    edQtdeLinhasEmBranco->setValidator(new QIntValidator(0, 99, edQtdeLinhasEmBranco));
    edQtdeLinhasEmBranco->setEnabled(false);
    // The number can be edited only while the box is ticked, which matches QtdeLinhasEmBranco
    // ignoring it otherwise.
    connect(ckImprimirLinhasAdicionais, &QCheckBox::toggled, edQtdeLinhasEmBranco, &QWidget::setEnabled);
    lf->addWidget(ckUsarFontesGrandes);
    lf->addWidget(ckImprimirLinhasAdicionais);
    lf->addWidget(edQtdeLinhasEmBranco);
    gbFormularios->setVisible(formularios);
    l->addWidget(gbFormularios);
    auto* b = botoes(this);
    connect(b, &QDialogButtonBox::accepted, this, [this] { Confirma(); });
    l->addWidget(b);
}

TEsquemaCor TfvdFormConfigRelGraf2002::EsquemaCor() const {
    if (rbPretoBranco->isChecked()) return TEsquemaCor::ecPretoBranco;
    if (rbPBnaImpressao->isChecked()) return TEsquemaCor::ecPBnaImpressao;
    return TEsquemaCor::ecColorido;
}

// Any value other than the two black-and-white schemes selects the coloured one, as EsquemaCor
// does in the other direction. Checking one button unchecks its siblings.
void TfvdFormConfigRelGraf2002::SetEsquemaCor(TEsquemaCor e) {
    (e == TEsquemaCor::ecPretoBranco ? rbPretoBranco : e == TEsquemaCor::ecPBnaImpressao ? rbPBnaImpressao : rbColorido)->setChecked(true);
}

bool TfvdFormConfigRelGraf2002::ImprimeRascunho() const { return cbImprimirRascunho->isChecked(); }
void TfvdFormConfigRelGraf2002::SetImprimeRascunho(bool v) { cbImprimirRascunho->setChecked(v); }
void TfvdFormConfigRelGraf2002::SetCoresSeries(const QList<QColor>& cores) {
    // A list of any other length is ignored and the previous colours stay, so m_cores is not
    // replaced by a partial set.
    if (cores.size() == 6) m_cores = cores;
}
bool TfvdFormConfigRelGraf2002::UsarFontesGrandes() const { return ckUsarFontesGrandes->isChecked(); }
void TfvdFormConfigRelGraf2002::SetUsarFontesGrandes(bool v) { ckUsarFontesGrandes->setChecked(v); }
// Zero means no extra lines. An unticked box gives 0 even though the field still holds a number.
int TfvdFormConfigRelGraf2002::QtdeLinhasEmBranco() const {
    return ckImprimirLinhasAdicionais->isChecked() ? edQtdeLinhasEmBranco->text().toInt() : 0;
}
// SetQtdeLinhasEmBranco(5) ticks the box and writes 5. With 0 the box is cleared and the field
// shows 10, ready as a suggestion, while the getter returns 0.
void TfvdFormConfigRelGraf2002::SetQtdeLinhasEmBranco(int n) {
    ckImprimirLinhasAdicionais->setChecked(n > 0);
    edQtdeLinhasEmBranco->setText(QString::number(n > 0 ? n : 10));
}

// Collects the scheme, the draft flag and the series colours. The large fonts and the blank lines
// are not part of this record; they are available through their own getters.
bool TfvdFormConfigRelGraf2002::Confirma() {
    TConfigRelGraf c;
    c.esquemaCor = EsquemaCor();
    c.imprimeRascunho = ImprimeRascunho();
    c.coresSerie = m_cores;
    // On failure the message has been shown already, and returning before accept() keeps the
    // dialog and its choices on screen.
    if (!gravaEmTransacao(m_conexao, [&] { GravaConfigRelatorio(m_conexao, vdAplicacao.GetEmpresa().toInt(), c); })) return false;
    accept();
    return true;
}

TfvdFormConfigRelGraf2009::TfvdFormConfigRelGraf2009(TvdConnection& conexao, QWidget* dono)
    : QDialog(dono), m_conexao(conexao), m_proprias(PaletaCores(0)) {
    setObjectName(QStringLiteral("fvdFormConfigRelGraf2009"));
    setWindowTitle(QStringLiteral("Configurar Gráficos"));
    auto* l = new QVBoxLayout(this);
    auto* gb = new QGroupBox(QStringLiteral(" Cores das séries dos gráficos"), this);
    auto* lg = new QVBoxLayout(gb);
    cbPaletaDeCores = new QComboBox(gb);
    cbPaletaDeCores->addItems(NomesPaletas());
    lg->addWidget(cbPaletaDeCores);
    pnCorPersonalizada = new QWidget(gb);
    auto* lc = new QHBoxLayout(pnCorPersonalizada);
    // Series numbers run from 1 to 6 in object names and in SetCorSerie, while the lists count
    // from 0: series 3 is pnSerie3, pnSeries[2] and m_proprias[2].
    for (int i = 1; i <= 6; ++i) {
        auto* f = new QFrame(pnCorPersonalizada);
        f->setObjectName(QStringLiteral("pnSerie%1").arg(i));
        f->setFixedSize(28, 20);
        auto* bt = new QToolButton(pnCorPersonalizada);
        bt->setObjectName(QStringLiteral("btCorSerie%1").arg(i));
        bt->setText(QStringLiteral("..."));
        // The number is captured by value, because the loop variable is gone when the click
        // arrives.
        connect(bt, &QToolButton::clicked, this, [this, i] {
            TfvdDialogCores2002 d(this);
            d.SetCorInicial(m_proprias.value(i - 1));
            if (d.exec() == QDialog::Accepted) SetCorSerie(i, d.CorSelecionada());
        });
        lc->addWidget(f);
        lc->addWidget(bt);
        pnSeries << f;
    }
    lg->addWidget(pnCorPersonalizada);
    l->addWidget(gb);
    cbImprimirRascunho = new QCheckBox(QStringLiteral("Imprimir em modo rascunho (economia de tinta)"), this);
    l->addWidget(cbImprimirRascunho);
    auto* b = botoes(this);
    connect(b, &QDialogButtonBox::accepted, this, [this] { Confirma(); });
    l->addWidget(b);
    // Connected after the list is filled, so paletaMudou does not run while the dialog is half
    // built. The first state is therefore set by hand below, and SetCoresSeries needs the six
    // frames to exist by then.
    connect(cbPaletaDeCores, &QComboBox::currentIndexChanged, this, [this](int) { paletaMudou(); });
    SetCoresSeries(m_proprias);
    paletaMudou();
}

// Entry 7 is the one with the user's own colours, so the colour buttons appear just for it.
// m_esquema always follows the index and is what Confirma saves.
void TfvdFormConfigRelGraf2009::paletaMudou() {
    const int i = CdPaletaCor();
    pnCorPersonalizada->setVisible(i == 7);
    m_esquema = EsquemaDaPaleta(i);
}

bool TfvdFormConfigRelGraf2009::ImprimeRascunho() const { return cbImprimirRascunho->isChecked(); }
void TfvdFormConfigRelGraf2009::SetImprimeRascunho(bool v) { cbImprimirRascunho->setChecked(v); }
int TfvdFormConfigRelGraf2009::CdPaletaCor() const { return cbPaletaDeCores->currentIndex(); }
void TfvdFormConfigRelGraf2009::SetCdPaletaCor(int indice) {
    // Keeps the index within the eight expected entries: 9 becomes 7 and -1 becomes 0.
    cbPaletaDeCores->setCurrentIndex(std::clamp(indice, 0, 7));
    // The combo box emits no signal when the index stays the same, so the state is refreshed here
    // as well; running it twice gives the same result.
    paletaMudou();
}
// The user's own colours stay in m_proprias while another palette is selected, so going back to
// entry 7 brings them back.
QList<QColor> TfvdFormConfigRelGraf2009::CoresSeries() const { return CdPaletaCor() == 7 ? m_proprias : PaletaCores(CdPaletaCor()); }
void TfvdFormConfigRelGraf2009::SetCoresSeries(const QList<QColor>& cores) {
    // The loop below reads six entries, so a list of another size is refused as a whole.
    if (cores.size() != 6) return;
    m_proprias = cores;
    for (int i = 0; i < 6; ++i) pinta(pnSeries[i], cores[i]);
}
void TfvdFormConfigRelGraf2009::SetCorSerie(int n, const QColor& cor) {
    if (n < 1 || n > 6) return;
    m_proprias[n - 1] = cor;
    pinta(pnSeries[n - 1], cor);
}

// coresSerie receives the colours in effect. With palette 2 selected, that palette's colours are
// saved and not the ones in m_proprias.
bool TfvdFormConfigRelGraf2009::Confirma() {
    TConfigRelGraf c;
    c.esquemaCor = m_esquema;
    c.imprimeRascunho = ImprimeRascunho();
    c.paletaCor = CdPaletaCor();
    c.coresSerie = CoresSeries();
    if (!gravaEmTransacao(m_conexao, [&] { GravaConfigGrafico(m_conexao, vdAplicacao.GetEmpresa().toInt(), c); })) return false;
    accept();
    return true;
}

// The order here fixes both the place in the grid and the index that SelecionaBasica expects. The
// values must pass through CorTColor and not go straight into a QColor.
QList<QColor> TfvdDialogCores2002::CoresBasicas() {
    static const quint32 v[48] = {
        0x8080FF, 0x80FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF,
        0x0000FF, 0x00FFFF, 0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF,
        0x404080, 0x4080FF, 0x00FF00, 0x808000, 0x804000, 0xFF8080, 0x400080, 0x8000FF,
        0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000, 0x800080, 0xFF0080,
        0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x800040,
        0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x400040, 0xFFFFFF};
    QList<QColor> r;
    for (quint32 c : v) r << CorTColor(c);
    return r;
}

TfvdDialogCores2002::TfvdDialogCores2002(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("fvdDialogCores2002"));
    setWindowTitle(QStringLiteral("Selecionar Cor"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Cores básicas"), this));
    auto* grade = new QGridLayout;
    const QList<QColor> basicas = CoresBasicas();
    for (int i = 0; i < basicas.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setFixedSize(22, 18);
        b->setStyleSheet(QStringLiteral("background:%1").arg(basicas[i].name()));
        connect(b, &QToolButton::clicked, this, [this, i] { SelecionaBasica(i); });
        // Eight colours to a row: index 19 lands in row 2, column 3, both counted from 0.
        grade->addWidget(b, i / 8, i % 8);
    }
    l->addLayout(grade);
    l->addWidget(new QLabel(QStringLiteral("Personalizar"), this));
    // Takes the pointer by reference because it fills in the member itself. The handler reads all
    // three sliders, which works because no value changes until all three have been created.
    auto barra = [this, l](QSlider*& s) {
        s = new QSlider(Qt::Horizontal, this);
        s->setRange(0, 255);
        connect(s, &QSlider::valueChanged, this, [this] {
            m_cor = QColor(trVermelho->value(), trVerde->value(), trAzul->value());
            pinta(pnCorSelecionada, m_cor);
        });
        l->addWidget(s);
    };
    // Created before the sliders, whose handler paints it, but added to the layout after them so
    // that it appears below.
    pnCorSelecionada = new QFrame(this);
    pnCorSelecionada->setFixedHeight(30);
    barra(trVermelho);
    barra(trVerde);
    barra(trAzul);
    l->addWidget(pnCorSelecionada);
    auto* b = botoes(this);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    l->addWidget(b);
    mostra();
}

void TfvdDialogCores2002::mostra() {
    // With signals on, the first setValue would run the handler and overwrite m_cor with a mix.
    // Going from black to (200, 100, 50), setting red would turn m_cor into (200, 0, 0), and green
    // and blue would then be read as 0.
    for (QSlider* s : {trVermelho, trVerde, trAzul}) s->blockSignals(true);
    trVermelho->setValue(m_cor.red());
    trVerde->setValue(m_cor.green());
    trAzul->setValue(m_cor.blue());
    for (QSlider* s : {trVermelho, trVerde, trAzul}) s->blockSignals(false);
    // The blocked handler did not paint the sample, so it is done here.
    pinta(pnCorSelecionada, m_cor);
}

void TfvdDialogCores2002::SetCorInicial(const QColor& c) {
    m_cor = c;
    mostra();
}

void TfvdDialogCores2002::SelecionaBasica(int indice) {
    const QList<QColor> b = CoresBasicas();
    // An index outside the table leaves the current colour as it is.
    if (indice < 0 || indice >= b.size()) return;
    m_cor = b[indice];
    mostra();
}
