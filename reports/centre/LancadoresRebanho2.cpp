// The launchers of the boar productivity, gilt map, body condition, first-parity performance,
// lots on the farm and the hospital cards of the report centre, and the filter controls they
// read that the pages do not offer otherwise (found by name first, so a page that already has
// one keeps its own).
#include "reports/centre/LancadoresRebanho2.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/db/vdConnection.h"
#include "core/herd/CoresMeta.h"
#include "core/util/Cores.h"
#include "core/util/MascaraNumero.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/MetasRetencao.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLPreDescarte.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <cmath>
#include <optional>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- rules without a window

QString ModeloLotesGranja(int tipo, const QString& sistemaProducao, const QString& localizacao) {
    // Type 0 has a template of its own for production system "T", and type 3 only exists for
    // localisation "A" or "L". The empty result for the rest is a signal: ImprimeLotesGranja
    // returns on it before running any query.
    switch (tipo) {
    case 0: return sistemaProducao == QLatin1String("T") ? QStringLiteral("mrLotesFaseT.rtm") : QStringLiteral("mrLotesFase.rtm");
    case 1: return QStringLiteral("mrLotesFaseCompleto.rtm");
    case 2: return QStringLiteral("mrLotesFaseSaldo.rtm");
    case 3:
        if (localizacao == QLatin1String("A") || localizacao == QLatin1String("L")) return QStringLiteral("mrLotesFaseLocalizacao.rtm");
        return {};
    default: return {};
    }
}

TLoteFichaHospital LoteFichaHospital(int granja, int fase, bool desclassificados) {
    // Farm 3 gives lot -2003 here and -13 in the ordinary case below (5 - 6 * 3). The phase goes
    // along unchanged in this branch, 7 included, while the ordinary one turns phase 7 into an
    // empty text.
    if (desclassificados) return {-granja - 2000, QString::number(fase)};
    return {5 - 6 * granja, fase == 7 ? QString() : QString::number(fase)};
}

// Zero stands for "no limit". inteiro returns 0 for a blank age box, so a blank box reaches the
// boar statement as an empty text and not as an age of 0.
QString IdadeLimite(int idade) { return idade > 0 ? QString::number(idade) : QString(); }

QString TextoMetaRetencao(double valor) { return FormataMascara(valor, QStringLiteral("#,#0.0")); }

double ValorMetaRetencao(const QString& texto) {
    // The thousands dots must go before the comma becomes the decimal point: "1.234,5" turns into
    // "1234,5" and then "1234.5". In the other order the decimal point would be removed too and
    // the value would be 12345.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;  // a text that is no number counts as 0
}

QString LegendaMetaRetencao(int linha) {
    // Row 0 is the covered gilts and row n is farrowing n, so row 3 reads "Parto 3" before
    // translation. The same numbering indexes the targets vector and the Tag read by
    // eventoMetaRetencao.
    return linha == 0 ? Traduz(QStringLiteral("Cobertas")) : Traduz(QStringLiteral("Parto")) + QLatin1Char(' ') + QString::number(linha);
}

QString MensagemMetaRetencaoAcima(double valor) {
    // Exactly 100 is accepted. The empty text means "no objection", and the grid's change handler
    // uses it as its test for keeping the typed value.
    if (valor <= 100) return {};
    return QStringLiteral("%1: você registrou um valor de %2. O valor máximo permitido é de %3.")
        .arg(Traduz(QStringLiteral("Taxa de retenção")), TextoMetaRetencao(valor), QStringLiteral("100"));
}

void LinkLotePrint(TComponenteImpresso& c) {
    // A null, zero or negative cdLote counts as not registered and prints red without underline.
    // Colour and underline are both set on every call, so nothing carries over from the row
    // printed before.
    const bool registrado = c.Valor(QStringLiteral("cdLote")).toInt() > 0;
    c.sublinhado = registrado;
    c.corFonte = registrado ? QColor(Qt::blue) : QColor(Qt::red);
}

// The same test as in LinkLotePrint: the forecast shows only on the rows whose lot prints as a
// link.
void eventoMostraPrevisaoSaida(TComponenteImpresso& c) { c.visivel = c.Valor(QStringLiteral("cdLote")).toInt() > 0; }
void eventoMostraPesoAosXDias(TComponenteImpresso& c) {
    c.visivel = TmrSQLDesempenhoLote::MostraPesoAosXDias(c.Valor(QStringLiteral("PesoAosXDias_PS")));
}

void eventoMostraBaixaViabilidade(TComponenteImpresso& c) {
    // Only "S" shows the component; an empty flag or any other letter hides it.
    c.visivel = ContextoGranja.Flag(QStringLiteral("flLeitoesBaixaViabilidade")).trimmed() == QLatin1String("S");
}

void eventoMostraInformacoesTipificacao(TComponenteImpresso& c) {
    c.visivel = ContextoGranja.Flag(QStringLiteral("flTipificacaoCarcaca")).trimmed() == QLatin1String("S");
}

namespace {
// What the named component shows: the callback's own text when it is that one, else its last print;
// nothing when the template has no such component.
std::optional<QString> textoMostrado(const TComponenteImpresso& c, const QString& nome) {
    // Three outcomes are kept apart: a text, an empty text and no such component. mostraTexto
    // treats the last two alike, while ppDBIntervaloEntradaCoberturaPrint needs a text to search
    // in.
    if (c.Nome().compare(nome, Qt::CaseInsensitive) == 0) return c.texto;
    if (!c.Outro(nome)) return std::nullopt;
    return c.contexto.TextoComponente(nome);
}
bool mostraTexto(const TComponenteImpresso& c, const QString& nome) {
    const std::optional<QString> t = textoMostrado(c, nome);
    return t && !t->trimmed().isEmpty();
}
}  // namespace

void ppDBNmCampo1Print(TComponenteImpresso& c) {
    // The three lines ppLinePeso1 to ppLinePeso3 follow the weight field. When it is blank or the
    // template lacks it they are hidden, and a line the template does not have is skipped.
    const bool peso = mostraTexto(c, QStringLiteral("ppDBNmCampo1"));
    for (int n = 1; n <= 3; ++n)
        if (TAjusteComponente* linha = c.Outro(QStringLiteral("ppLinePeso") + QString::number(n))) linha->visivel = peso;
}

void ppDBLeitaoBaixaViabilidadePrint(TComponenteImpresso& c) {
    // The line depends on the text of ppDBNmCampo4, not on the component this event is named
    // after, so ppDBNmCampo4 has to print first for its current text to be seen.
    const bool baixaViabilidade = mostraTexto(c, QStringLiteral("ppDBNmCampo4"));
    if (TAjusteComponente* linha = c.Outro(QStringLiteral("ppLineLeitaoBaixaViabilidade"))) linha->visivel = baixaViabilidade;
}

void ppDBIntervaloEntradaCoberturaPrint(TComponenteImpresso& c) {
    const std::optional<QString> t = textoMostrado(c, QStringLiteral("ppDBIntervaloEntradaCobertura"));
    // The callback only ever switches the note on. One interval carrying " *" is enough, and later
    // rows without the mark must not hide the explanation again. The blank before the asterisk is
    // part of the match.
    if (!t || !t->contains(QLatin1String(" *"))) return;
    TAjusteComponente* nota = c.Outro(QStringLiteral("ppLabelInformativo"));
    if (nota && !nota->visivel) nota->visivel = true;
}

void eventoTamanhoColunaPrint(TComponenteImpresso& c) {
    // The component is stretched to the report's column width at print time, less a fixed
    // allowance, so it follows the column layout whatever width the template gives it.
    c.esquerda = 0;
    c.largura = c.contexto.LarguraColuna() - 1.146;
}

namespace {
// The templates find these handlers by the text on the left. RegistraEventosRebanho2 and
// EventosLancadoresRebanho2 both read this table, so a new row is registered and listed at once.
const std::pair<const char*, void (*)(TComponenteImpresso&)> kEventos[] = {
    {"ppDBNmCampo1Print", ppDBNmCampo1Print},
    {"ppDBLeitaoBaixaViabilidadePrint", ppDBLeitaoBaixaViabilidadePrint},
    {"ppDBIntervaloEntradaCoberturaPrint", ppDBIntervaloEntradaCoberturaPrint},
    {"eventoTamanhoColunaPrint", eventoTamanhoColunaPrint},
    {"LinkLotePrint", LinkLotePrint},
    {"eventoMostraPrevisaoSaida", eventoMostraPrevisaoSaida},
    {"eventoMostraPesoAosXDias", eventoMostraPesoAosXDias},
    {"eventoMostraBaixaViabilidade", eventoMostraBaixaViabilidade},
    {"eventoMostraInformacoesTipificacao", eventoMostraInformacoesTipificacao}};
}

QStringList EventosLancadoresRebanho2() {
    QStringList r;
    for (const auto& [nome, f] : kEventos) r << QString::fromLatin1(nome);
    // These names are not in kEventos because their handlers need the window. ligaPreDescarte
    // registers them, except the last, which its click handler recognises by name. A handler added
    // there has to be added here by hand.
    return r << QStringLiteral("lbPreDescarteGetText") << QStringLiteral("eventoPreDescarteVisivel") << QStringLiteral("eventoMetaRetencao")
             << QStringLiteral("eventoGetRacas") << QStringLiteral("eventoCicloEmVermelho2") << QStringLiteral("eventoMostraDiasProdutividade")
             << QStringLiteral("eventoPrintDescateProd") << QStringLiteral("eventoMostraInfoUlmbrook")
             << QStringLiteral("lbPreDescarteDrawCommandClick");
}

void RegistraEventosRebanho2(TRelatorio& relatorio) {
    // A name the report already knows keeps its handler, so events registered earlier win over the
    // ones in the table.
    for (const auto& [nome, f] : kEventos)
        if (!relatorio.Evento(QString::fromLatin1(nome))) relatorio.RegistraEvento(QString::fromLatin1(nome), f);
}

QColor CorMetaRetencao(double valor, double meta, int corAbaixo, int corAcima) {
    // A value equal to the target counts as reached: 80 against a target of 80 takes corAcima,
    // 79.9 takes corAbaixo. The configured number is a colour type that has to be resolved before
    // it is converted to a QColor.
    return CorTColor(quint32(RetornaCorTipoSempre(valor < meta ? corAbaixo : corAcima)));
}

QString TextoRacasPrevisao(int item, const QString& rotuloMatriz, const QString& racaMatriz, const QString& rotuloMacho,
                           const QString& racaMacho, const QString& ciclo) {
    // Only report items 22 and 26 carry this line; for the others the event prints an empty text.
    if (item != 22 && item != 26) return {};
    const QString nove(9, QLatin1Char(' '));
    // The labels come from the page with their keyboard marker, so "&Raça" with "LW" gives "Raça:
    // LW". The label is taken by value because remove changes it.
    const auto parte = [](QString rotulo, const QString& valor) { return rotulo.remove(QLatin1Char('&')) + QStringLiteral(": ") + valor; };
    QString t;
    if (!racaMatriz.trimmed().isEmpty()) t = parte(rotuloMatriz, racaMatriz.trimmed());
    // The gap goes in only when both breeds are present. The cycle adds its own gap without such a
    // test, and the final trim removes it when the cycle stands alone.
    if (!racaMatriz.trimmed().isEmpty() && !racaMacho.trimmed().isEmpty()) t += nove;
    if (!racaMacho.trimmed().isEmpty()) t += parte(rotuloMacho, racaMacho.trimmed());
    if (!ciclo.trimmed().isEmpty()) t += nove + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(": ") + ciclo.trimmed();
    return t.trimmed();
}

QColor CorCicloTentativas(int tentativas, bool pretoBranco) {
    // Up to one attempt prints black and from two on red. In black and white it stays black for
    // any number.
    return tentativas < 2 || pretoBranco ? QColor(Qt::black) : QColor(Qt::red);
}

// The tags of the column headings are the ordering index plus 10: with ordering 2 chosen, the
// component tagged 12 gets the grey background and the others white.
QColor FundoOrdenacaoProdutividade(int tag, int ordenacao) { return tag == ordenacao + 10 ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white); }

// The whole name has to match after trimming and ignoring case; a longer name that merely contains
// it does not count.
bool OcultaPorIntegradora(const QString& integradora) { return integradora.trimmed().toUpper() == QLatin1String("ULMBROOK"); }

// A negative last time means no click was honoured yet. After one at 1000 ms, a click at 1499 is
// dropped and one at 1500 counts, so a double click does not set the mark and remove it again.
bool CliquePreDescarteHonrado(qint64 ultimoMs, qint64 agoraMs) { return ultimoMs < 0 || agoraMs - ultimoMs >= 500; }

namespace {
std::function<qint64()>& relogioPreDescarte() {
    // One clock for the whole process. While it holds no function, agoraPreDescarte uses the
    // system time.
    static std::function<qint64()> r;
    return r;
}
qint64 agoraPreDescarte() {
    const auto& r = relogioPreDescarte();
    return r ? r() : QDateTime::currentMSecsSinceEpoch();
}
}  // namespace

// Replaces the clock for every window at once, which lets the 500 ms rule be tried without
// waiting. An empty function brings the system time back.
void DefineRelogioPreDescarte(std::function<qint64()> relogio) { relogioPreDescarte() = std::move(relogio); }

QList<TModeloRelManejo> ModelosRebanho2() {
    QList<TModeloRelManejo> r;
    // These templates read a single data set. The list has to contain every name ModeloLotesGranja
    // can return, or the template contract would not cover that choice.
    const QStringList geral{QStringLiteral("ppGeral")};
    for (const char* m : {"mrAnaliseProdutividadeReprodutor.rtm", "mrMapaDeMarra.rtm", "mrVariacaoCorporal.rtm", "mrDesempenhoPrimiparas.rtm",
                          "mrLotesFase.rtm", "mrLotesFaseT.rtm", "mrLotesFaseCompleto.rtm", "mrLotesFaseSaldo.rtm",
                          "mrLotesFaseLocalizacao.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m), geral};
    // The auxiliary names must match the pairs ImprimeFichaHospital defines on the report. qyAux4
    // has no entry because it only serves the stock movement call and is not given to the
    // template.
    r << TModeloRelManejo{QStringLiteral("mrFichaHospital.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"), QStringLiteral("ppAux5"),
                           QStringLiteral("ppAux6")}};
    return r;
}

// ---------------------------------------------------------------- the pages' controls

namespace {

using namespace PaginaRelManejo;

QLabel* nota(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    poe(pai, l);
    return l;
}

void idades(QWidget* pai, const char* nomeI, const char* nomeF) {
    // The first edit stands for the whole row: when the page already has it, neither the row nor
    // the second edit is created.
    if (achado<TvdEdit>(pai, nomeI)) return;
    QWidget* l = linha(pai);
    auto* lb = new QLabel(Traduz(QStringLiteral("I&dade entre")), l);
    l->layout()->addWidget(lb);
    for (const char* nome : {nomeI, nomeF}) {
        auto* e = new TvdEdit(l);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(50);
        // Only the length is limited, not the characters. A text that is no number is read as 0 by
        // inteiro and so becomes "no limit".
        e->setMaxLength(4);
        l->layout()->addWidget(e);
        // This compares the pointers, which works because the loop runs over the two parameters
        // themselves. The first edit becomes the label's buddy, so the label's shortcut leads to
        // the start of the range.
        if (nome == nomeI) {
            lb->setBuddy(e);
            l->layout()->addWidget(new QLabel(Traduz(QStringLiteral("e")), l));
        }
    }
    l->layout()->addWidget(new QLabel(Traduz(QStringLiteral("dias")), l));
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

}  // namespace

bool TeclaAceitaGradeMetas(const QString& texto) {
    // Arrow and function keys carry no text, and backspace, Enter and Escape carry a control
    // character, so both kinds pass. A letter, a comma or a point is refused.
    if (texto.isEmpty()) return true;
    const QChar c = texto.at(0);
    return c.isDigit() || c.category() == QChar::Other_Control;
}

namespace {

// The result is null when the window has no page of that name. criaControles relies on this to
// skip the page's controls.
QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.vdPageControl1->findChild<QWidget*>(QLatin1String(nome)); }

// The retention targets' grid: row captions in column 0, the farm's targets in column 1, saved
// together when the grid loses the focus (a target above 100 is cut to 100 with the message).
class TGuardaMetas : public QObject {
public:
    // The grid is the parent, so the guard is destroyed with it and m_grade stays valid for as
    // long as the guard can be called.
    TGuardaMetas(QTableWidget* grade, int granja) : QObject(grade), m_grade(grade), m_granja(granja) {}
    void Grava() {
        QVector<double> metas;
        for (int n = 0; n < MetasRetencao::Quantidade; ++n) {
            // A cell without an item counts as 0, so the vector has one value per target whatever
            // the grid holds.
            const QTableWidgetItem* c = m_grade->item(n, 1);
            metas << (c ? ValorMetaRetencao(c->text()) : 0);
        }
        // Losing the focus and changing the page can both call this for one edit. The comparison
        // keeps the second call, or a visit without changes, from writing.
        if (metas == m_gravadas) return;
        try {
            MetasRetencao::Grava(*TfmrRelManejoConexao(m_grade), m_granja, metas);
            // Updated only after the write went through. If Grava throws, the old values stay here
            // and the next loss of focus or change of page tries again.
            m_gravadas = metas;
        } catch (const std::exception& e) {
            MensagemErro(MensagemDaExcecao(e));
        }
    }
    // Public because criaGradeMetas fills it with the loaded targets. Left empty it would equal no
    // full set of targets, and the first loss of focus would write.
    QVector<double> m_gravadas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // typed over the grid only digits reach a cell (backspace and the moving keys still work);
        // a decimal goes in through the cell's editor
        if (e->type() == QEvent::KeyPress && o == m_grade && !TeclaAceitaGradeMetas(static_cast<QKeyEvent*>(e)->text())) return true;
        // Opening a cell's editor also takes the focus from the grid, but the editor is a
        // descendant of it, so nothing is saved in the middle of an edit. When no widget of the
        // application has the focus the test fails and the targets are saved.
        if (e->type() == QEvent::FocusOut && !m_grade->isAncestorOf(QApplication::focusWidget())) Grava();
        return QObject::eventFilter(o, e);
    }

private:
    static TvdConnection* TfmrRelManejoConexao(QWidget* w) {
        // Climbs from the grid to the report window, so the connection is looked up at each save
        // and not stored in the guard.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* j = qobject_cast<TfmrRelManejo*>(p)) return &j->Base().Conexao();
        return nullptr;
    }
    QTableWidget* m_grade;
    int m_granja;
};

void criaGradeMetas(TfmrRelManejo& j, QWidget* p, const TGlobaisGranja& g) {
    // With Consolidado() true there is neither a grid nor a default period, since the targets are
    // loaded and saved for the one farm in cdEmpresa.
    if (achado<QTableWidget>(p, "sgTaxaRetencao") || g.Consolidado()) return;
    // the default entry period from the farm's goals
    auto* inicio = j.edInicioRetencao;
    auto* fim = j.edFimRetencao;
    // The default is set only when both dates are empty; a single date already there is kept and
    // the other side stays open.
    if (inicio && fim && !inicio->GetData().isValid() && !fim->GetData().isValid()) {
        const MetasRetencao::TPeriodo padrao = MetasRetencao::PeriodoPadrao(
            QDate::currentDate(), g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")), g.IdadeCoberturaLeitoa_R, g.DiasGestacao_R,
            g.DiasLactacao_R, g.IDCio_R);
        inicio->SetData(padrao.inicio);
        fim->SetData(padrao.fim);
    }
    const int granja = g.cdEmpresa.toInt();
    QVector<double> metas;
    try {
        metas = MetasRetencao::Carrega(j.Base().Conexao(), granja);
    } catch (const std::exception& e) {
        // Without the loaded targets no grid is built. An empty or zeroed one could be saved over
        // the targets the farm has.
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    auto* caixa = new QGroupBox(Traduz(QStringLiteral(" Configure a meta de taxa de retenção (%) ")), p);
    caixa->setObjectName(QStringLiteral("gbMetaRetencao"));
    auto* l = new QVBoxLayout(caixa);
    poe(p, caixa);
    auto* grade = new QTableWidget(MetasRetencao::Quantidade, 2, caixa);
    grade->setObjectName(QStringLiteral("sgTaxaRetencao"));
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    grade->setColumnWidth(0, 110);
    grade->setColumnWidth(1, 90);
    grade->verticalHeader()->setDefaultSectionSize(20);
    // The size is the sum of the parts: 110 + 90 for the columns and 20 per row, plus 4 for the
    // frame, so all rows show without scrolling. Changing a column width or the row height means
    // changing this line too.
    grade->setFixedSize(204, 20 * MetasRetencao::Quantidade + 4);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int n = 0; n < MetasRetencao::Quantidade; ++n) {
        auto* legenda = new QTableWidgetItem(LegendaMetaRetencao(n));
        // Enabled only: a caption can be neither selected nor edited, so typing reaches only the
        // target column.
        legenda->setFlags(Qt::ItemIsEnabled);
        legenda->setBackground(grade->palette().button());
        grade->setItem(n, 0, legenda);
        // value(n) gives 0 for a row beyond the loaded vector, so a short vector still fills the
        // grid.
        auto* valor = new QTableWidgetItem(TextoMetaRetencao(metas.value(n)));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(n, 1, valor);
    }
    l->addWidget(grade, 0, Qt::AlignLeft | Qt::AlignTop);
    caixa->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* guarda = new TGuardaMetas(grade, granja);
    // Gives Grava its point of comparison: targets that read back equal to the loaded ones are not
    // written.
    guarda->m_gravadas = metas;
    grade->installEventFilter(guarda);
    // a typed target shown with one decimal, at most 100
    QObject::connect(grade, &QTableWidget::itemChanged, grade, [grade](QTableWidgetItem* c) {
        // Only column 1 holds targets. The connection is made after the grid was filled, so the
        // initial texts do not pass through here.
        if (c->column() != 1) return;
        // Typed "105" reads as 105, gets a warning and is replaced by the maximum; "abc" reads as
        // 0 and is shown as a zero target; "87,46" is rewritten with one decimal.
        const double x = ValorMetaRetencao(c->text());
        const QString aviso = MensagemMetaRetencaoAcima(x);
        const QString texto = TextoMetaRetencao(aviso.isEmpty() ? x : MetasRetencao::Maximo);
        if (c->text() != texto) {
            // setText would emit itemChanged again and enter this handler a second time; the
            // blocker holds the signal back for this one change.
            const QSignalBlocker b(grade);
            c->setText(texto);
        }
        if (!aviso.isEmpty()) {
            // The cell already holds the cut value when the message opens, so a save set off by
            // the message taking the focus stores the maximum and not the typed number.
            grade->setFocus();
            MensagemErro(aviso);
        }
    });
    // leaving the page saves too (the focus may go nowhere else)
    QObject::connect(j.vdPageControl1, &QStackedWidget::currentChanged, guarda, [guarda] { guarda->Grava(); });
}

void criaControles(TfmrRelManejo& j) {
    const TGlobaisGranja& g = ContextoGranja;
    // Every page is optional, and its controls are created under the names the launchers and
    // LeFiltrosRebanho2 look up later. A renamed control would be read as missing, which gives the
    // default and no error.
    if (QWidget* p = pagina(j, "tabProdutividadeRep")) {
        periodo(p, "gbPeriodoAnaliseMacho", Traduz(QStringLiteral(" Período ")), "daInicialAnaliseMacho", "daFinalAnaliseMacho");
        idades(p, "edIdadeAnaliseMachoI", "edIdadeAnaliseMachoF");
        // The order of the captions carries meaning. The launcher passes index 0 as "best boars",
        // and the indexes of the next two groups go straight into the statement, so a new caption
        // must not shift the existing ones.
        grupo(p, "rgProdutividadeReprodutor", Traduz(QStringLiteral(" Selecionar ")),
              {Traduz(QStringLiteral("Melhores reprodutores")), Traduz(QStringLiteral("Piores reprodutores"))});
        grupo(p, "rgOrdenacaoReprodutor", Traduz(QStringLiteral(" Ordenar por ")),
              {Traduz(QStringLiteral("% Repetição de Cio")), Traduz(QStringLiteral("Nascidos Totais"))});
        grupo(p, "rgTipoReprodutor", Traduz(QStringLiteral(" Montas ")),
              {Traduz(QStringLiteral("Todas as montas")), Traduz(QStringLiteral("Somente montas exclusivas")),
               Traduz(QStringLiteral("Somente montas mistas"))});
        nota(p, Traduz(QStringLiteral("* As datas do filtro se referem ao período em que as coberturas foram realizadas")));
    }
    if (QWidget* p = pagina(j, "tabMapaDeMarras")) {
        pesquisaRaca(p, "seRacaMapaMarra", Traduz(QStringLiteral("&Raça")));
        periodo(p, "gbPeriodoMapaMarra", Traduz(QStringLiteral(" Período ")), "daInicialMapaMarra", "daFinalMapaMarra");
        // Index 1, the week of first heat, is the one the launcher tests for; index 0 or no choice
        // means the week of entry.
        grupo(p, "rgSemanaMapaMarra", QString(), {Traduz(QStringLiteral("Semana de Entrada")), Traduz(QStringLiteral("Semana de 1º Cio"))});
        grupo(p, "rgFiltroTipoMatrizMapaMarra", Traduz(QStringLiteral(" Selecionar ")),
              {Traduz(QStringLiteral("Todas as matrizes")), Traduz(QStringLiteral("Apenas as ativas")), Traduz(QStringLiteral("Apenas as vazias")),
               Traduz(QStringLiteral("Apenas as gestantes")), Traduz(QStringLiteral("Apenas as descartadas")),
               Traduz(QStringLiteral("Apenas as mortas"))});
        nota(p, Traduz(QStringLiteral("* Serão mostradas no relatório apenas as fêmeas que tiveram registro de Cio de Leitoa.")));
    }
    if (QWidget* p = pagina(j, "tabVariacaoCorporal")) {
        periodo(p, "gbPeriodoVariacaoCorporal", Traduz(QStringLiteral(" Período ")), "daInicialVariacaoCorporal", "daFinalVariacaoCorporal");
        nota(p, Traduz(QStringLiteral("* Serão mostradas no relatório apenas as fêmeas que tiveram registro de Peso em todas as operações")));
    }
    if (QWidget* p = pagina(j, "tabDesempenhoPrimiparas")) {
        periodo(p, "gbPeriodoPrimiparas", Traduz(QStringLiteral(" Período de desmame ")), "daInicialPrimiparas", "daFinalPrimiparas");
        pesquisaRaca(p, "seRacaPrimiparas", Traduz(QStringLiteral("&Raça")));
    }
    if (QWidget* p = pagina(j, "tabFichaHospital")) {
        // ImprimeFichaHospital decides by these positions which queries run: 0 summary, 1
        // complete, 2 movement.
        grupo(p, "rgFichaHospital", Traduz(QStringLiteral(" Tipo ")),
              {Traduz(QStringLiteral("Resumida")), Traduz(QStringLiteral("Completa")), Traduz(QStringLiteral("De Movimentação"))});
        periodo(p, "gbPeriodoFichaHospital", Traduz(QStringLiteral(" Período ")), "daFichaHospitalInicial", "daFichaHospitalFinal");
        if (j.ckInfoAdicionalHospital) poe(p, j.ckInfoAdicionalHospital);  // below the period
    }
    // Only this page needs the farm's data, for the default period and the stored targets.
    if (QWidget* p = pagina(j, "tabRetencoes")) criaGradeMetas(j, p, g);
}

// ---------------------------------------------------------------- the launchers

bool marcado(const TvdCheckBox* c) { return c && c->Checked(); }
// isHidden tells whether the control itself was hidden. isVisible would also be false while its
// page is not in front, and the phase buttons would then be left out of the lots report.
bool mostrado(const QWidget* w) { return w && !w->isHidden(); }
int indice(QWidget* pai, const char* nome) {
    auto* r = achado<TvdRadioGroup>(pai, nome);
    // A missing group and a group without a choice (-1) both give 0, so the launchers fall back to
    // the first option.
    return r ? qMax(0, r->ItemIndex()) : 0;
}
int inteiro(QWidget* pai, const char* nome) {
    auto* e = achado<TvdEdit>(pai, nome);
    // A missing edit, a blank and a text that is no number all give 0.
    return e ? e->text().trimmed().toInt() : 0;
}
QString codigo(QWidget* pai, const char* nome, const char* campo) {
    auto* s = achado<TvdSearch>(pai, nome);
    // Without the search control the code is empty, the same value the launchers pass on when
    // there is no control to filter by breed.
    return s ? CodigoEscolhido(s, campo) : QString();
}
QDate dataDe(QWidget* pai, const char* nome) {
    auto* d = achado<TvdDate>(pai, nome);
    try {
        // A date that GetData refuses with an exception is treated like an empty one. Callers
        // therefore see only a valid date or an invalid QDate.
        return d ? d->GetData() : QDate();
    } catch (const std::exception&) {
        return {};
    }
}

std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

void vazio(TvdQuery* q, const char* tabela, const char* chave) {
    // Leaves the query open with the table's columns and, as long as no key is -1, no rows, so the
    // template finds its data set. Without the Close and the new statement these shared queries
    // could show the rows of an earlier print. The names are pasted into the SQL, so pass only
    // constants.
    q->Close();
    q->SQL() = QStringList{QStringLiteral("SELECT * FROM %1 WHERE %2 = -1").arg(QLatin1String(tabela), QLatin1String(chave))};
    q->Open();
}

void ImprimeProdutividadeReprodutor(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabProdutividadeRep");
    const QDate inicio = dataDe(p, "daInicialAnaliseMacho"), fim = dataDe(p, "daFinalAnaliseMacho");
    // The period and the ages are checked before the statement, each with its first control passed
    // along.
    ValidaPeriodoDatas(inicio, fim, achado<TvdDate>(p, "daInicialAnaliseMacho"));
    const int de = inteiro(p, "edIdadeAnaliseMachoI"), ate = inteiro(p, "edIdadeAnaliseMachoF");
    ValidaFaixaValores(de, ate, achado<TvdEdit>(p, "edIdadeAnaliseMachoI"));
    // Choice 0, also the fallback without a choice, asks for the best boars. Blank ages arrive as
    // 0 and go on as empty texts through IdadeLimite.
    TmrSQLPrevisoesMatrizes::RetornaDesempenhoReprodutores(*j.qyGeral, indice(p, "rgOrdenacaoReprodutor"), indice(p, "rgTipoReprodutor"),
                                                           indice(p, "rgProdutividadeReprodutor") == 0, inicio, fim, IdadeLimite(de),
                                                           IdadeLimite(ate));
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrAnaliseProdutividadeReprodutor.rtm"));
}

void ImprimeMapaMarras(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabMapaDeMarras");
    const QString raca = codigo(p, "seRacaMapaMarra", "cdRaca");
    const QDate inicio = dataDe(p, "daInicialMapaMarra"), fim = dataDe(p, "daFinalMapaMarra");
    // The one-year check is made on the dates as typed. The widening to whole weeks comes
    // afterwards, so the queried period can be some days longer.
    ValidaPeriodoUmAno(inicio, fim, achado<TvdDate>(p, "daInicialMapaMarra"));
    // whole weeks of the farm, as the covering map widens its own
    const int semana = qBound(1, ContextoGranja.Flag(QStringLiteral("flInicioSemana")).toInt(), 7);
    // Kept in the window because LeFiltrosRebanho2 prints these dates and not the typed ones. With
    // the week starting on Monday, a start typed as a Wednesday goes back to that Monday. An empty
    // date stays empty.
    j.InicioMapaMarras = inicio.isValid() ? RetornaDiaSemanaAnterior(semana, inicio) : QDate();
    j.FimMapaMarras = fim.isValid() ? RetornaFimSemana(semana, fim) : QDate();
    TmrSQLPrevisoesMatrizes::RetornaMapaMarras(*j.qyGeral, indice(p, "rgSemanaMapaMarra") == 1, j.InicioMapaMarras, j.FimMapaMarras,
                                               indice(p, "rgFiltroTipoMatrizMapaMarra"), raca);
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrMapaDeMarra.rtm"));
}

void ImprimeVariacaoCorporal(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabVariacaoCorporal");
    // a query of its own, freed however the print ends
    TvdQuery consulta(&j.Base().Conexao());
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(consulta, dataDe(p, "daInicialVariacaoCorporal"), dataDe(p, "daFinalVariacaoCorporal"));
    j.Base().ImprimeDataSet(dados(&consulta), QStringLiteral("mrVariacaoCorporal.rtm"));
}

void ImprimeDesempenhoPrimiparas(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabDesempenhoPrimiparas");
    // the first cycle with the sow's weighings and low-viability piglets as the farm records them (the
    // columns the template's lines follow); an empty date leaves that side open
    const QDate inicio = dataDe(p, "daInicialPrimiparas"), fim = dataDe(p, "daFinalPrimiparas");
    mrSQLFirebird.RetornaDesempenhoPrimiparas(*j.qyGeral, codigo(p, "seRacaPrimiparas", "cdRaca"), inicio.isValid() ? inicio : QDate(1900, 1, 1),
                                              fim.isValid() ? fim : QDate(2999, 12, 31));
    // The events are handed over with the print because the template's weight and low-viability
    // lines are shown or hidden by them.
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrDesempenhoPrimiparas.rtm"), RegistraEventosRebanho2);
}

void ImprimeLotesGranja(TfmrRelManejo& j) {
    const TGlobaisGranja& g = ContextoGranja;
    const int tipo = j.rgTipoLotesFase ? qMax(0, j.rgTipoLotesFase->ItemIndex()) : 0;
    const QString modelo = ModeloLotesGranja(tipo, g.flSPS, g.flLocalizacao);
    // No template fits the choice, so the launcher ends without a query or a message.
    if (modelo.isEmpty()) return;
    // A tick left in a box that is now hidden does not count.
    const bool hospital = mostrado(j.ckMostrarHospital) && marcado(j.ckMostrarHospital);
    const QDate dia = j.edDataLotes ? j.edDataLotes->GetData() : QDate();
    // The phases included are those whose buttons are not hidden on the page; they are not read
    // from a separate filter.
    TmrSQLDesempenhoLote::RetornaLotesFase(*j.qyGeral, mostrado(j.btPreCreche), mostrado(j.btCreche), mostrado(j.btRecria),
                                           mostrado(j.btTerminacao), hospital,
                                           j.rgOrdemLotesFase ? qMax(0, j.rgOrdemLotesFase->ItemIndex()) : 0, tipo, dia);
    j.Base().ImprimeDataSet(dados(j.qyGeral), modelo, RegistraEventosRebanho2);
}

void ImprimeFichaHospital(TfmrRelManejo& j, int fase, bool desclassificados) {
    QWidget* p = pagina(j, "tabFichaHospital");
    TProgressoRelManejo progresso(j, 6);
    const TLoteFichaHospital l = LoteFichaHospital(ContextoGranja.cdEmpresa.toInt(), fase, desclassificados);
    const QString lote = QString::number(l.lote);
    // an empty date leaves that side open (the statements compare with both)
    QDate inicio = dataDe(p, "daFichaHospitalInicial"), fim = dataDe(p, "daFichaHospitalFinal");
    // The dates are checked as typed. The far limits are filled in only afterwards, so they take
    // no part in the check.
    ValidaPeriodoDatas(inicio, fim, achado<TvdDate>(p, "daFichaHospitalInicial"));
    if (!inicio.isValid()) inicio = QDate(1900, 1, 1);
    if (!fim.isValid()) fim = QDate(2999, 12, 31);
    const int tipo = indice(p, "rgFichaHospital");
    // l.fase may be empty while fase is 7; the statements about the lot take the text, and only
    // the additional information below takes the number.
    TmrSQLDesempenhoFase::RetornaEntradasSaidasFase(*j.qyGeral, lote, inicio, fim, l.fase);
    progresso.Passo();
    // Type 1 fills ppAux3 and ppAux2, type 2 fills ppAux6 and ppAux2, and type 0 leaves all three
    // empty. Each query is opened in one of the two ways, so no section keeps rows from a previous
    // card.
    if (tipo == 1) mrSQLFirebird.RetornaDesempenhoLote(*j.qyAux3, lote, l.fase, false, inicio, fim);
    else vazio(j.qyAux3, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    // qyAux4 is passed as a second query for this call, so it must not hold anything still needed.
    if (tipo == 2) TmrSQLCartaoLote::RetornaMovimentacaoEstoqueLote(*j.qyAux6, *j.qyAux4, lote, inicio, fim);
    else vazio(j.qyAux6, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    if (tipo == 1 || tipo == 2) TmrSQLCartaoLote::RetornaFichaLoteDetalhe(*j.qyAux2, lote, l.fase, false, inicio, fim);
    else vazio(j.qyAux2, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    // The additional information depends on its own box and not on the type of card, so it can be
    // added to any of the three.
    if (marcado(j.ckInfoAdicionalHospital)) mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux5, fase, inicio, fim, {}, {}, lote);
    else vazio(j.qyAux5, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    progresso.Encerra();
    const QList<std::pair<QString, TvdQuery*>> aux = {{QStringLiteral("ppAux2"), j.qyAux2},
                                                      {QStringLiteral("ppAux3"), j.qyAux3},
                                                      {QStringLiteral("ppAux5"), j.qyAux5},
                                                      {QStringLiteral("ppAux6"), j.qyAux6}};
    // The callback uses aux by reference, so it may run only while this function has not returned.
    // Every query in aux has been opened by then, the empty ones included.
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrFichaHospital.rtm"), [&](TRelatorio& r) {
        RegistraEventosRebanho2(r);
        for (const auto& [nome, q] : aux) r.DefineDados(nome, dados(q));
    });
}

// The pre-cull marks of the worst sows: the mark's text and visibility in every report the window
// prints, and its click in the preview, toggled inside the productivity launcher's transaction.
void ligaPreDescarte(TfmrRelManejo& j) {
    // The handler already installed is kept and called first, so this adds to the window's events
    // and does not replace them. The lambdas hold the window by reference and must not outlive it.
    auto anterior = j.Base().LigaEventos;
    j.Base().LigaEventos = [&j, anterior](TRelatorio& r) {
        if (anterior) anterior(r);
        r.RegistraEventoTexto(QStringLiteral("lbPreDescarteGetText"), [&j](TComponenteImpresso& c, QString& texto) {
            const QString matriz = c.Valor(QStringLiteral("cdMatriz")).toString();
            TvdQuery q(&j.Base().Conexao());
            // The mark is looked up in the database for each sow as it prints, on the window's own
            // connection, so a report sees marks set earlier through the same connection. Without
            // a sow no query is made.
            texto = !matriz.isEmpty() && TmrSQLPreDescarte::VerificaPreDescarte(q, matriz) ? QStringLiteral("X") : QString();
        });
        r.RegistraEvento(QStringLiteral("eventoPreDescarteVisivel"), [&j](TComponenteImpresso& c) {
            // Shown only with option 1 of the selection; a page without that group hides the
            // marks.
            c.visivel = j.rgProdutividadeSelecionar && j.rgProdutividadeSelecionar->ItemIndex() == 1;
        });
        const TEsquemaCor esquemaAtual = j.Base().Config.esquemaCor;
        // The second scheme is black and white on paper only, so colours stay when the destination
        // is the screen.
        const bool semCor = esquemaAtual == TEsquemaCor::ecPretoBranco ||
                            (esquemaAtual == TEsquemaCor::ecPBnaImpressao && j.Base().Destino != QLatin1String("Screen"));
        const auto texto = [](const QWidget* w) {
            // Labels and line edits are read alike. A null pointer or another kind of widget gives
            // an empty text, which TextoRacasPrevisao then leaves out.
            if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
            if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
            return QString();
        };
        // The item being printed comes first; the item selected in the window is used only when
        // none is set.
        const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
        // The text is built once, when the report's events are connected, and copied into the
        // callback, so changing the page later does not alter a report already set up.
        const QString racas = TextoRacasPrevisao(item, texto(j.lbRacaMatrizPrevisao), texto(j.seRacaMatrizPrevisao), texto(j.lbRacaPrevisao),
                                                 texto(j.seRacaReprodutorPrevisao), texto(j.nuCiclosPrevisaoDePartos));
        r.RegistraEvento(QStringLiteral("eventoGetRacas"), [racas](TComponenteImpresso& c) { c.texto = racas; });
        r.RegistraEvento(QStringLiteral("eventoCicloEmVermelho2"), [semCor](TComponenteImpresso& c) {
            // The attempts come from the current row of ppGeral by name, not from the component's
            // own field.
            c.corFonte = CorCicloTentativas(c.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("Tentativas")).toInt(), semCor);
        });
        r.RegistraEvento(QStringLiteral("eventoMostraDiasProdutividade"), [&j](TComponenteImpresso& c) {
            c.visivel = j.rgProdutividadeMatrizes && j.rgProdutividadeMatrizes->ItemIndex() > 0;
        });
        r.RegistraEvento(QStringLiteral("eventoPrintDescateProd"), [&j](TComponenteImpresso& c) {
            c.corFundo = FundoOrdenacaoProdutividade(c.Tag(), j.rgProdutividadeOrdenar ? j.rgProdutividadeOrdenar->ItemIndex() : 0);
        });
        r.RegistraEvento(QStringLiteral("eventoMostraInfoUlmbrook"), [](TComponenteImpresso& c) {
            // Only ever hides. For the other integrators the visibility set in the template stays
            // as it is.
            if (OcultaPorIntegradora(ContextoGranja.nmIntegradora)) c.visivel = false;
        });
        // the retention rates against the farm's targets as they are saved now
        if (r.Modelo().arquivo.endsWith(QLatin1String("mrRetencoesLeitoas.rtm"), Qt::CaseInsensitive)) {
            // Starts from the defaults so that a failed load still leaves a full set of targets to
            // compare with.
            QVector<double> metas = MetasRetencao::Padrao();
            try {
                metas = MetasRetencao::Carrega(j.Base().Conexao(), ContextoGranja.cdEmpresa.toInt());
            } catch (const std::exception&) {
                // the defaults colour the report
            }
            const TEsquemaCor esquema = j.Base().Config.esquemaCor;
            const bool pretoBranco = esquema == TEsquemaCor::ecPretoBranco ||
                                     (esquema == TEsquemaCor::ecPBnaImpressao && j.Base().Destino != QLatin1String("Screen"));
            const int abaixo = ContextoGranja.CorAbaixoMeta, acima = ContextoGranja.CorAcimaMeta;
            r.RegistraEvento(QStringLiteral("eventoMetaRetencao"), [metas, pretoBranco, abaixo, acima](TComponenteImpresso& c) {
                // This neutral colour stays when the field is no number or the component's Tag
                // matches no target.
                QColor cor(0x12, 0x12, 0x12);
                bool ok = false;
                const double valor = c.Valor(c.modelo.campo).toDouble(&ok);
                const int n = c.Tag();
                // The decimals of the target are dropped before comparing: with a target of 87,5 a
                // rate of 87,2 is compared with 87 and counts as reached. The rate itself is not
                // cut.
                if (ok && n >= 0 && n < metas.size()) cor = CorMetaRetencao(valor, std::trunc(metas[n]), abaixo, acima);
                c.corFonte = pretoBranco ? QColor(Qt::black) : cor;
            });
        }
    };
    // Shared and not copied, because the handler is stored in a std::function: every copy of it
    // has to see the same last click. -1 means no click yet.
    auto ultimo = std::make_shared<qint64>(-1);
    auto clique = j.AoClicarArea;
    j.AoClicarArea = [&j, clique, ultimo](const TAreaClicavel& a) {
        // Clicks on other areas go on to the handler that was there before; this one answers only
        // for the pre-cull mark.
        if (a.acao.compare(QLatin1String("lbPreDescarteDrawCommandClick"), Qt::CaseInsensitive) != 0) {
            if (clique) clique(a);
            return;
        }
        const qint64 agora = agoraPreDescarte();
        QString matriz;
        for (auto it = a.valores.cbegin(); it != a.valores.cend(); ++it)  // the data set's column names keep the database's case
            if (it.key().compare(QLatin1String("cdMatriz"), Qt::CaseInsensitive) == 0) matriz = it.value().toString();
        // An area without a sow and a click that comes too soon are dropped before anything is
        // changed.
        if (matriz.isEmpty() || !CliquePreDescarteHonrado(*ultimo, agora)) return;
        try {
            // Set before the database is touched, so it stays true even when the toggle below
            // fails.
            j.AlterouPreDescarte = true;
            TvdQuery q(&j.Base().Conexao());
            // This is the state before the click. It decides between marking and unmarking, and
            // the preview is given the opposite: no text if the sow was marked, "X" if she was
            // not. The click time is stored only after a successful change, so a failed one can be
            // repeated at once.
            const bool marcada = TmrSQLPreDescarte::VerificaPreDescarte(q, matriz);
            if (marcada) TmrSQLPreDescarte::DesmarcaPreDescarte(q, matriz);
            else TmrSQLPreDescarte::MarcaPreDescarte(q, matriz);
            *ultimo = agora;
            // the preview shows the mark as it is now
            if (auto* previa = j.findChild<TfvdFormPreview2002*>()) {
                // The open document is edited and handed back, so the preview changes without
                // running the report's queries again.
                TDocumentoRelatorio doc = previa->Documento();
                for (TPaginaRelatorio& pg : doc.paginas)
                    for (TItemPagina& it : pg.itens)
                        if (it.nome == a.componente && it.ret == a.ret) it.texto = marcada ? QString() : QStringLiteral("X");
                previa->TrocaDocumento(doc);
            }
        } catch (const std::exception& e) {
            MensagemErro(MensagemDaExcecao(e));
        }
    };
}

}  // namespace

void LeFiltrosRebanho2(TfmrRelManejo& j, TFiltrosRelManejo& f) {
    const auto escolha = [](QWidget* pai, const char* nome) {
        auto* r = achado<TvdRadioGroup>(pai, nome);
        // Gives the caption as shown, without the shortcut marker. Unlike indice, no choice gives
        // an empty text here and not the first option.
        return r ? r->Items().value(r->ItemIndex()).remove(QLatin1Char('&')).trimmed() : QString();
    };
    const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
    // The numbers are the report items of the launchers above. For an item not listed the filters
    // are left as they came in.
    switch (item) {
    case 29: {
        QWidget* p = pagina(j, "tabProdutividadeRep");
        f.textoTipo = escolha(p, "rgProdutividadeReprodutor");
        f.textoOrdenacao = escolha(p, "rgOrdenacaoReprodutor");
        f.textoMonta = escolha(p, "rgTipoReprodutor");
        f.inicio = dataDe(p, "daInicialAnaliseMacho");
        f.fim = dataDe(p, "daFinalAnaliseMacho");
        break;
    }
    case 10:
        // These are set by ImprimeMapaMarras, so they hold the whole-week period only once that
        // launcher has run.
        f.inicio = j.InicioMapaMarras;
        f.fim = j.FimMapaMarras;
        break;
    case 17:
        f.inicio = dataDe(pagina(j, "tabVariacaoCorporal"), "daInicialVariacaoCorporal");
        f.fim = dataDe(pagina(j, "tabVariacaoCorporal"), "daFinalVariacaoCorporal");
        break;
    case 87:
        f.inicio = dataDe(pagina(j, "tabDesempenhoPrimiparas"), "daInicialPrimiparas");
        f.fim = dataDe(pagina(j, "tabDesempenhoPrimiparas"), "daFinalPrimiparas");
        break;
    case 83: case 84: {
        QWidget* p = pagina(j, "tabFichaHospital");
        f.textoTipo = escolha(p, "rgFichaHospital");
        // The dates are read from the page again, so an open side prints as empty and not as the
        // far limit used in the statements.
        f.inicio = dataDe(p, "daFichaHospitalInicial");
        f.fim = dataDe(p, "daFichaHospitalFinal");
        break;
    }
    default: break;
    }
}

void RegistraLancadoresRebanho2(TfmrRelManejo& j) {
    // Call this once per window: ligaPreDescarte wraps the handlers it finds, so a second call
    // would add another layer.
    criaControles(j);
    ligaPreDescarte(j);
    using F = void (*)(TfmrRelManejo&);
    // Only launchers without arguments fit this table. A name here has to be the one the window
    // uses to call the launcher.
    const std::pair<const char*, F> lancadores[] = {{"ImprimeProdutividadeReprodutor", ImprimeProdutividadeReprodutor},
                                                    {"ImprimeMapaMarras", ImprimeMapaMarras},
                                                    {"ImprimeVariacaoCorporal", ImprimeVariacaoCorporal},
                                                    {"ImprimeDesempenhoPrimiparas", ImprimeDesempenhoPrimiparas},
                                                    {"ImprimeLotesGranja", ImprimeLotesGranja}};
    for (const auto& [nome, f] : lancadores) j.RegistraLancador(QString::fromLatin1(nome), [&j, f](const TChamadaRelatorio&) { f(j); });
    j.RegistraLancador(QStringLiteral("ImprimeFichaHospital"), [&j](const TChamadaRelatorio& c) {
        // Argument 0 is the phase and argument 1 chooses the declassified animals; when they are
        // absent they read as 0 and false.
        ImprimeFichaHospital(j, c.argumentos.value(0).toInt(), c.argumentos.value(1).toBool());
    });
}
