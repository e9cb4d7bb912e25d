/*
 * Lays out and prints grid worksheets whose columns are defined by database rows, either with
 * blank rows or filled from a dataset. CarregaFormularios reads the definitions, MontaInterface
 * offers one worksheet's fields as a check list, and ticks stay in memory until
 * GravaVisibilidadeImpressao writes them. A print run goes in order: ExecutaRelatorio loads the
 * template and resets the run's state, DefineSubRelatorio picks the subreport, MontaFormulario
 * fills it, ImprimeFormulario hands the report over and FinalizaRelatorio drops it. relGeral,
 * qyGeral, PercentualLivre and AlturaRodape carry state between these steps. Worksheet numbers are
 * 1-based positions in Formularios, not cdFormulario codes.
 */
#include "reports/worksheets/fvdFormularioBase2002.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/listas/ListasEntidades.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kModelo = QStringLiteral("vdFormularioLimpo.rtm");
const QString kSecaoIni = QStringLiteral("FormulariosManejo");
const QString kEventoFonte = QStringLiteral("AjustaFonteTexto");

// What the sheet is measured and printed in: the engine's default font.
TFonteModelo fonte(double tamanho, bool negrito = false) {
    TFonteModelo f;
    f.nome = QStringLiteral("Arial");
    f.tamanho = tamanho;
    f.negrito = negrito;
    return f;
}

bool flag(const QSqlQuery& q, const char* coluna) { return q.value(coluna).toString().trimmed() == QLatin1String("S"); }

TComponenteModelo linha(double esquerda, double topo, double largura, double altura) {
    TComponenteModelo c;
    c.tipo = TTipoComponente::Linha;
    c.esquerda = esquerda;
    c.topo = topo;
    c.largura = largura;
    c.altura = altura;
    return c;
}
TComponenteModelo horizontal(double esquerda, double topo, double comprimento) { return linha(esquerda, topo, comprimento, 0.01); }
TComponenteModelo vertical(double esquerda, double topo, double comprimento) { return linha(esquerda, topo, 0.01, comprimento); }

TComponenteModelo rotulo(const QString& texto, double tamanho, Qt::Alignment alinhamento, double esquerda, double topo,
                         double largura, double altura) {
    return RotuloModelo({}, texto, esquerda, topo, largura, altura, fonte(tamanho), alinhamento);
}

// A missing or invisible band counts as zero, so it drops out of the page sum MontaFormulario
// makes.
double alturaDe(const std::shared_ptr<TBandaModelo>& b) { return b && b->visivel ? b->altura : 0; }

// Takes the owner's pointer by reference, so a band created here stays in the model. A band the
// template already has keeps its type and contents.
std::shared_ptr<TBandaModelo>& garante(std::shared_ptr<TBandaModelo>& b, TTipoBanda tipo) {
    if (!b) {
        b = std::make_shared<TBandaModelo>();
        b->tipo = tipo;
    }
    return b;
}

}  // namespace

TfvdFormularioBase2002::TfvdFormularioBase2002(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdFormularioBase2002"));
    // Can run before the list exists because it touches only Formularios and qyGeral, no controls.
    CarregaFormularios();
    gbCamposFormulario = new QGroupBox(QStringLiteral(" Selecione os campos que você precisa no formulário "), vdPanel1);
    gbCamposFormulario->setObjectName(QStringLiteral("gbCamposFormulario"));
    lsCampos = new QListWidget(gbCamposFormulario);
    lsCampos->setObjectName(QStringLiteral("lsCampos"));
    // ColunasCampos items a row, 25 pixels high (the height AjustaAlturaCampos gives the box).
    lsCampos->setFlow(QListView::LeftToRight);
    lsCampos->setWrapping(true);
    lsCampos->setResizeMode(QListView::Adjust);
    lsCampos->setFrameShape(QFrame::NoFrame);
    lsCampos->viewport()->setAutoFillBackground(false);
    lsCampos->installEventFilter(this);
    auto* l = new QVBoxLayout(gbCamposFormulario);
    l->setContentsMargins(4, 0, 4, 0);
    l->addWidget(lsCampos);
    if (auto* lp = qobject_cast<QVBoxLayout*>(vdPanel1->layout())) lp->addWidget(gbCamposFormulario);
    // itemChanged also fires when code sets a check state, flags or a size hint, so m_preenchendo
    // mutes it during such work. Items without ItemIsEnabled are the required fields, whose state
    // is not the user's to change.
    connect(lsCampos, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!m_preenchendo && (i->flags() & Qt::ItemIsEnabled)) lsCamposClickCheck(i);
    });
    // Pending ticks must be written before MontaInterface moves FormularioAtual and clears
    // VisibilidadeAlterada; after that GravaVisibilidadeImpressao would find nothing to write.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { GravaVisibilidadeImpressao(); });

    bool ok = false;
    const int extras = LeIniSistema(kSecaoIni, QStringLiteral("QtdeLinhasAdicionais")).trimmed().toInt(&ok);
    // An empty, non-numeric or negative setting, or one above 32767, gives 0, so the cast to
    // qint16 cannot wrap.
    QtdeLinhasAdicionais = ok && extras >= 0 && extras <= 32767 ? qint16(extras) : 0;
    UsarFontesGrandes = LeIniSistema(kSecaoIni, QStringLiteral("UsarFontesGrandes")) == QLatin1String("S");

    Base().AjustaRelatorio = [this](TModeloRelatorio& m) { AjustaRelatorio(m); };
    // The handler already installed is kept and runs first, so this class adds its cleanup without
    // displacing the earlier one.
    auto historico = Base().AoFinalizar;
    Base().AoFinalizar = [this, historico] {
        if (historico) historico();
        FinalizaRelatorio();
    };
}

// Makes a new dataset with one column and no rows instead of emptying the old one, which whoever
// shares the pointer may still be reading.
void TfvdFormularioBase2002::esvaziaGeral() {
    qyGeral = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("cdUsuario")});
}

// Turns the joined rows, one per field with the worksheet's code and title repeated, into one
// TFormulario per code. Calling it again discards ticks not yet written.
void TfvdFormularioBase2002::CarregaFormularios() {
    QSqlQuery q;
    const int total = ListaSQL::SelectFormularios(Base().Conexao(), q);
    Formularios.clear();
    Formularios.resize(std::max(0, total));
    int atual = -1;
    int codigo = 0;
    while (q.next()) {
        const int cd = q.value("cdFormulario").toInt();
        // A new worksheet starts whenever the code differs from the row before, so the rows of one
        // worksheet must be adjacent: codes 3, 3, 5 fill positions 0, 0, 1, while 3, 5, 3 would
        // need three positions.
        if (atual < 0 || cd != codigo) {
            ++atual;
            codigo = cd;
            if (atual >= Formularios.size()) break;  // more worksheets than counted: the count holds
            Formularios[atual].cdFormulario = cd;
            Formularios[atual].stTitulo = q.value("stTitulo").toString();
        }
        TFormulario& f = Formularios[atual];
        TCampoFormulario c;
        c.cdFormularioCampo = q.value("cdFormularioCampo").toInt();
        c.stCaptionGrupo = q.value("stCaptionGrupo").toString();
        c.stCaption = q.value("stCaption").toString();
        c.stField = q.value("stField").toString();
        // The description is the key that ties list items to fields. Markers are replaced first,
        // then the text is translated, then the first '&' is removed, as LocalizaCampoFormulario
        // does with the text it looks for.
        QString descricao = Traduz(SubstituiMarcadores(q.value("stDescricao").toString()));
        const int e = descricao.indexOf(QLatin1Char('&'));
        if (e >= 0) descricao.remove(e, 1);
        c.stDescricao = descricao.trimmed();
        c.nuLarguraMinima = q.value("nuLarguraMinima").toInt();
        c.nuPercentLargura = q.value("nuPercentLargura").toInt();
        c.nuFrequenciaLinha = q.value("nuFrequenciaLinha").toInt();
        c.flObrigatorio = flag(q, "flObrigatorio");
        c.flVisivelInterface = flag(q, "flVisivelInterface");
        c.flVisivelImpressao = flag(q, "flVisivelImpressao");
        c.nuGrupoVisivel = q.value("nuGrupoVisivel").toInt();
        c.stValorExemplo = q.value("stValorExemplo").toString();
        if (c.nuPercentLargura < 0) ++f.nuCamposFlexiveis;
        f.Campos.append(c);
    }
    esvaziaGeral();
}

// Takes the 1-based number. Out of range, it shows the operation's name and throws, so callers get
// a valid reference or do not go on. The reference lasts until Formularios is loaded again or
// cleared.
TFormulario& TfvdFormularioBase2002::Definicao(int formulario, const QString& operacao) {
    if (formulario < 1 || formulario > Formularios.size()) {
        MensagemInformacao(operacao);
        throw EAbortSilencioso();
    }
    return Formularios[formulario - 1];
}

TFormulario* TfvdFormularioBase2002::LocalizaFormulario(int codigo) {
    for (TFormulario& f : Formularios)
        if (f.cdFormulario == codigo) return &f;
    return nullptr;
}

// Compares without regard to case and returns the first match. When nothing matches the result is
// Campos.size(), not -1, so callers must test it against the size before indexing.
int TfvdFormularioBase2002::LocalizaCampoFormulario(const TFormulario& f, const QString& texto) {
    QString t = texto;
    const int e = t.indexOf(QLatin1Char('&'));
    if (e >= 0) t.remove(e, 1);
    t = t.toUpper();
    for (int i = 0; i < f.Campos.size(); ++i)
        if (f.Campos[i].stDescricao.toUpper() == t) return i;
    return int(f.Campos.size());
}

void TfvdFormularioBase2002::SetVisivelInterface(TFormulario& f, const QString& descricao, bool valor) {
    for (TCampoFormulario& c : f.Campos)
        if (c.stDescricao == descricao) c.flVisivelInterface = valor;
}

void TfvdFormularioBase2002::MontaInterface(int formulario, QListWidget* lista) {
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    // The destructor does the closing work on every way out, including the early return for no
    // worksheet and the exception from Definicao. It clears VisibilidadeAlterada because the list
    // now mirrors Formularios, and restores m_preenchendo last so that resizing the cells still
    // counts as filling.
    struct Fim {
        TfvdFormularioBase2002& j;
        bool antes;
        ~Fim() {
            j.VisibilidadeAlterada = false;
            j.AjustaAlturaCampos();
            j.m_preenchendo = antes;
        }
    } fim{*this, antes};
    lista->clear();
    if (formulario <= 0) return;
    TFormulario& f = Definicao(formulario, QStringLiteral("MontaInterface"));
    FormularioAtual = formulario;
    for (const TCampoFormulario& c : f.Campos) {
        if (!c.flVisivelInterface) continue;
        // Items are found again by their text alone, so fields sharing a description get a single
        // item.
        if (!lista->findItems(c.stDescricao, Qt::MatchExactly).isEmpty()) continue;
        auto* item = new QListWidgetItem(c.stDescricao, lista);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        // A required field is shown ticked but left disabled, which keeps the user from unticking
        // it.
        if (!c.flObrigatorio) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(c.flObrigatorio || c.flVisivelImpressao ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(lista->gridSize());
    }
}

void TfvdFormularioBase2002::AjustaAlturaCampos() {
    if (!gbCamposFormulario || gbCamposFormulario->isHidden()) return;
    const int n = lsCampos->count();
    const int colunas = std::max(1, ColunasCampos);
    // Each row is 25 pixels plus 20 for the frame and title: 7 items in 3 columns give 2 + 1 = 3
    // rows, so 95 pixels.
    gbCamposFormulario->setFixedHeight((n / colunas + n % colunas) * 25 + 20);
    ajustaColunasCampos();
    lsCampos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A negative width means the list's current one; eventFilter passes the new width from the resize
// event instead.
void TfvdFormularioBase2002::ajustaColunasCampos(int largura) {
    const int colunas = std::max(1, ColunasCampos);
    // Room kept for a scroll bar: its coming must not take a column away.
    const int util = (largura < 0 ? lsCampos->width() : largura) - 4 - lsCampos->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a width of 420, a 16-pixel scroll bar and 4 columns, 400 pixels remain and each cell
    // gets 100. Below 60 a cell shrinks no further, and fewer columns then fit in a row.
    const QSize celula(std::max(60, util / colunas), 25);
    lsCampos->setGridSize(celula);
    const bool antes = m_preenchendo;
    m_preenchendo = true;  // a size is no click
    for (int i = 0; i < lsCampos->count(); ++i) lsCampos->item(i)->setSizeHint(celula);
    m_preenchendo = antes;
}

bool TfvdFormularioBase2002::eventFilter(QObject* o, QEvent* e) {
    if (o == lsCampos && e->type() == QEvent::Resize) ajustaColunasCampos(static_cast<QResizeEvent*>(e)->size().width());
    return TfvdRel2ListBase2002::eventFilter(o, e);
}

// Changes only the definition in memory. The flag set at the end is what makes
// GravaVisibilidadeImpressao write it later.
void TfvdFormularioBase2002::lsCamposClickCheck(QListWidgetItem* item) {
    if (!item || FormularioAtual < 1 || FormularioAtual > Formularios.size()) return;
    TFormulario& f = Formularios[FormularioAtual - 1];
    const int i = LocalizaCampoFormulario(f, item->text());
    if (i >= f.Campos.size()) return;
    const bool marcado = item->checkState() == Qt::Checked;
    f.Campos[i].flVisivelImpressao = marcado;
    MarcaGrupoVisivel(lsCampos, f, marcado, f.Campos[i].nuGrupoVisivel);
    VisibilidadeAlterada = true;
}

// Fields with the same positive nuGrupoVisivel are ticked and unticked together; zero or less
// means no group. Muting m_preenchendo stops each setCheckState from coming back through
// lsCamposClickCheck, and the earlier value is restored so that calls can nest.
void TfvdFormularioBase2002::MarcaGrupoVisivel(QListWidget* lista, TFormulario& f, bool estado, int grupo) {
    if (grupo <= 0) return;
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    for (TCampoFormulario& c : f.Campos) {
        if (!c.flVisivelInterface || c.nuGrupoVisivel != grupo) continue;
        c.flVisivelImpressao = estado;
        if (lista)
            for (QListWidgetItem* i : lista->findItems(c.stDescricao, Qt::MatchExactly)) i->setCheckState(estado ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendo = antes;
}

// Passes the codes of the ticked fields of the current worksheet, inside one transaction. The flag
// is cleared only after Commit, so if the write throws, the change stays pending and the next call
// tries again.
void TfvdFormularioBase2002::GravaVisibilidadeImpressao() {
    if (!VisibilidadeAlterada || FormularioAtual < 1 || FormularioAtual > Formularios.size()) return;
    const TFormulario& f = Formularios[FormularioAtual - 1];
    QList<int> impressos;
    for (const TCampoFormulario& c : f.Campos)
        if (c.flVisivelImpressao) impressos << c.cdFormularioCampo;
    TEscopoTransacao t(Base().Conexao());
    ListaSQL::AtualizaVisibilidadeImpressao(Base().Conexao(), QString::number(f.cdFormulario), impressos);
    t.Commit();
    VisibilidadeAlterada = false;
}

// A text of just "[]" becomes empty, and one without "[Data]" comes back as it is. Otherwise the
// whole text, not only the marker, is replaced by a date: "[Data] - 7" gives the day a week ago.
QString TfvdFormularioBase2002::SubstituiMarcadores(const QString& texto) const {
    if (texto.trimmed() == QLatin1String("[]")) return {};
    if (!texto.contains(QLatin1String("[Data]"))) return texto;
    static const QRegularExpression deslocamento(QStringLiteral("([+-])\\s*(\\d+)"));
    int dias = 0;
    const QRegularExpressionMatch m = deslocamento.match(texto);
    if (m.hasMatch()) {
        // Nine digits always fit the conversion, and since 1000000000 is a multiple of 256,
        // cutting the rest leaves the remainder unchanged. An offset of 300 becomes 44.
        dias = int(m.captured(2).right(9).toLongLong() % 256);  // the offset is held in a byte
        if (m.captured(1) == QLatin1String("-")) dias = -dias;
    }
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

int TfvdFormularioBase2002::TamanhoFonteCampo(const QString&) const { return TamanhoFonte(); }

Qt::Alignment TfvdFormularioBase2002::AlinhamentoCampo(const QString&) const { return Qt::AlignHCenter; }

// Runs as each field's text is obtained, through the kEventoFonte name MontaFormulario puts on the
// fields. The text is measured at its current size, and if it is wider than its box the size
// becomes 10 without a second measurement.
void TfvdFormularioBase2002::AjustaFonteTexto(TComponenteImpresso& texto) {
    TFonteModelo f = texto.modelo.fonte;
    f.tamanho = texto.tamanhoFonte;
    if (LarguraTexto(texto.texto, f) > texto.largura) texto.tamanhoFonte = 10;
}

// Must come before DefineSubRelatorio and MontaFormulario. It reads the template afresh, so bands
// and columns added in an earlier run are gone, and registers the text event the fields will refer
// to by name.
void TfvdFormularioBase2002::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    AlturaRodape = 0;
    esvaziaGeral();
    relGeral = std::make_shared<TRelatorio>(TModeloRelatorio::LeArquivo(PastaModelos() + kModelo));
    Base().Paisagem.reset();  // the sheet decides its orientation
    // Each MontaFormulario call takes its share off this figure, which is how several worksheets
    // can divide one page.
    PercentualLivre = 100;
    relGeral->DefineDados(relGeral->Modelo().dados, qyGeral);
    relGeral->RegistraEventoTexto(kEventoFonte, [this](TComponenteImpresso& c, QString&) { AjustaFonteTexto(c); });
    DefineSubRelatorio(QStringLiteral("SubRelatorio1"));
}

void TfvdFormularioBase2002::DefineSubRelatorio(const QString& nome) {
    if (!relGeral) throw EvdErro(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    const TComponenteModelo* c = relGeral->Modelo().Componente(nome);
    if (!c || c->tipo != TTipoComponente::SubRelatorio)
        throw EvdErro(QStringLiteral("O modelo \"%1\" não tem o sub-relatório \"%2\".").arg(kModelo, nome));
    m_subRelatorio = nome;
    // A dataset already bound under this name is kept; qyGeral only fills the gap.
    if (!relGeral->Dados(c->dados)) relGeral->DefineDados(c->dados, qyGeral);
}

// The reference points into relGeral's model, so it must not be kept past FinalizaRelatorio or the
// next ExecutaRelatorio.
TComponenteModelo& TfvdFormularioBase2002::SubRelatorio() {
    if (!relGeral) throw EvdErro(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    TComponenteModelo* c = relGeral->Modelo().Componente(m_subRelatorio);
    if (!c) throw EvdErro(QStringLiteral("O modelo \"%1\" não tem o sub-relatório \"%2\".").arg(kModelo, m_subRelatorio));
    return *c;
}

// Estimates the wrapped height from text widths, using the same font size and 90% width that
// MontaFormulario gives the legend. For a width of 200, 180 is usable: parts 400 and 50 wide take
// 3 and 1 lines, and two spare lines make 6.
double TfvdFormularioBase2002::AlturaLegenda(const QString& legenda, double largura) {
    const TFonteModelo f = fonte(7);
    const double util = std::max(1.0, 0.9 * largura);
    int linhas = 0;
    // The pair comes first in the pattern, so a Windows line end splits once and does not add an
    // empty line.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    for (const QString& parte : legenda.split(quebra)) linhas += int(std::floor(LarguraTexto(parte, f) / util)) + 1;
    return (linhas + 2) * AlturaTexto(f);
}

// Adds one worksheet to the current subreport. Zero for linhas means as many rows as fit, and a
// null or empty dataset gives a blank sheet. Components are appended to the bands, so a second
// worksheet in the same run needs another subreport chosen first.
void TfvdFormularioBase2002::MontaFormulario(std::shared_ptr<const IConjuntoDados> dados, int formulario, int linhas,
                                             const QString& orientacao, const QString& titulo, bool exemplo,
                                             const QString& legenda, int separador) {
    TFormulario& f = Definicao(formulario, QStringLiteral("MontaFormulario"));
    TModeloRelatorio& m = relGeral->Modelo();
    TComponenteModelo& sub = SubRelatorio();
    const TFonteModelo medida = fonte(10);
    const double alturaTexto = AlturaTexto(medida);
    linhas = std::clamp(linhas, 0, kMaxLinhas);

    // Lines of one record: the first column that takes more than one decides.
    int L = 1;
    for (const TCampoFormulario& c : f.Campos)
        if (c.nuFrequenciaLinha > 1) {
            L = c.nuFrequenciaLinha;
            break;
        }
    const bool temDados = dados && dados->NumLinhas() > 0;

    double W = std::trunc(m.LarguraUtil());
    int somaMinimos = 0, somaPercentuais = 0, flexiveis = 0;
    for (const TCampoFormulario& c : f.Campos) {
        // Widths are shared among printed columns only, so hiding one leaves its room to the
        // flexible columns, those with a percentage of zero or less.
        if (!c.Impresso()) continue;
        somaMinimos += c.nuLarguraMinima;
        if (c.nuPercentLargura > 0) somaPercentuais += c.nuPercentLargura;
        else ++flexiveis;
    }
    // "P" turns the page to landscape and "R" leaves it as it is. With other values the page turns
    // only if the minimum widths do not fit. The width is then read again, since the turned page
    // has a different one.
    if (orientacao == QLatin1String("P")) m.paisagem = true;
    else if (orientacao != QLatin1String("R") && somaMinimos > W) m.paisagem = true;
    if (m.paisagem) W = std::trunc(m.LarguraUtil()) - 5;

    bool temGrupos = false;
    for (const TCampoFormulario& c : f.Campos)
        if (!c.stCaptionGrupo.trimmed().isEmpty()) temGrupos = true;

    // A subreport without a group gets one, because the column captions and the legend live in
    // that group's header and footer.
    if (sub.subGrupos.empty()) sub.subGrupos.push_back(TGrupoModelo{QStringLiteral("Grupo0"), {}, false, true, nullptr, nullptr});
    TBandaModelo& titulo0 = *garante(sub.subTitulo, TTipoBanda::Titulo);
    TBandaModelo& cabecalho = *garante(sub.subGrupos[0].cabecalho, TTipoBanda::CabecalhoGrupo);
    TBandaModelo& rodape = *garante(sub.subGrupos[0].rodape, TTipoBanda::RodapeGrupo);
    TBandaModelo& detalhe = *garante(sub.subDetalhe, TTipoBanda::Detalhe);

    // Legend under the grid.
    const QString textoLegenda = legenda.trimmed();
    TComponenteModelo lbLegenda;
    if (!textoLegenda.isEmpty()) {
        rodape.altura = AlturaLegenda(textoLegenda, W);
        lbLegenda.tipo = TTipoComponente::Memo;
        lbLegenda.nome = QStringLiteral("lbLegenda") + sub.nome;
        lbLegenda.texto = QString(textoLegenda).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lbLegenda.quebraLinha = true;
        lbLegenda.fonte = fonte(7);
        lbLegenda.topo = 1;
        lbLegenda.largura = 0.9 * W;
        // Within the band: a memo reaching past it would grow the band past the rows' room.
        lbLegenda.altura = rodape.altura - lbLegenda.topo;
        rodape.componentes.append(lbLegenda);
    } else rodape.altura = 0;

    if (!titulo.trimmed().isEmpty()) {
        titulo0.altura = 6;
        TComponenteModelo t = rotulo(SubstituiMarcadores(titulo.trimmed()), 10, Qt::AlignHCenter, 0, 0, W, 6);
        t.fonte.negrito = true;
        t.nome = QStringLiteral("lbTitulo") + sub.nome;
        titulo0.componentes.append(t);
    } else titulo0.altura = 0;

    // With groups the header has two rows of 5, group captions above and column captions below;
    // without them, only the caption row.
    cabecalho.altura = temGrupos ? 10 : 5;
    const double D = kAlturaLinha * L;
    detalhe.altura = D;

    // Rows of a blank sheet: what the page has left after the bands around them.
    const double alturaUtil = m.AlturaFolha() - m.margemTopo - m.margemBase;
    if (linhas == 0) {
        if (m.rodape) m.rodape->altura = 12;
        const double fixo = alturaDe(m.titulo) + titulo0.altura + alturaDe(m.cabecalho) + cabecalho.altura + alturaDe(m.rodape) + rodape.altura;
        // The percentage applies to the page, then the fixed bands come off. With 270 usable, 100%
        // free, 30 fixed and D = 8, 240 / 8 gives 30 rows; at 50% free, 105 / 8 gives 13. The
        // small addition keeps a quotient just under a whole number from losing a row, and one row
        // is the least.
        const double livre = alturaUtil * PercentualLivre / 100 - fixo;
        linhas = std::clamp(int(std::floor(livre / (D > 0 ? D : 1) + 1e-6)), 1, kMaxLinhas);
    }
    // Counts linhas rows here, not the rows of the dataset, so the caller's figure decides what a
    // later worksheet on the page has left.
    PercentualLivre -= (titulo0.altura + cabecalho.altura + linhas * D + rodape.altura) / alturaUtil * 100;

    std::shared_ptr<const IConjuntoDados> conjunto = dados;
    if (temDados) {
        m.limitePaginas = 0;
        if (!textoLegenda.isEmpty() && m.rodape) {
            // The legend goes to every page's footer; the frame's footer objects go under it.
            AlturaRodape = rodape.altura + m.rodape->altura;
            rodape.visivel = false;
            // Takes out the legend appended above, which is still the band's last component;
            // nothing may be appended to it in between.
            rodape.componentes.removeLast();
            m.rodape->componentes.append(lbLegenda);
        } else AlturaRodape = 0;
    } else {
        m.limitePaginas = 1;
        // Blank rows made here: a short table elsewhere never shortens the sheet.
        auto vazias = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Valor")});
        for (int i = 1; i <= linhas; ++i) vazias->AdicionaLinha({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))});
        conjunto = vazias;
    }
    relGeral->DefineDados(sub.dados, conjunto);
    // When the subreport shares the main dataset's name, the line above has replaced the main data
    // too. qyGeral follows, so DefineSubRelatorio later hands out the same set.
    if (sub.dados.compare(m.dados, Qt::CaseInsensitive) == 0) qyGeral = conjunto;

    // Rules of the grid.
    cabecalho.componentes.append(horizontal(0, 0, W));
    if (temGrupos) cabecalho.componentes.append(horizontal(0, 5, W));
    cabecalho.componentes.append(horizontal(0, cabecalho.altura, W));
    // Drawn slightly above the band's lower edge so that the rule stays inside the row.
    detalhe.componentes.append(horizontal(0, D - 0.2, W));
    if (temGrupos) {
        cabecalho.componentes.append(vertical(0, 0, cabecalho.altura));
        detalhe.componentes.append(vertical(0, 0, D));
    }
    cabecalho.componentes.append(vertical(W, 0, cabecalho.altura));
    detalhe.componentes.append(vertical(W, 0, D));

    // Columns.
    auto largura = [&](const TCampoFormulario& c) {
        if (c.nuPercentLargura > 0) return std::abs(c.nuPercentLargura * W / 100);
        return std::abs((100 - somaPercentuais) * W / 100) / std::max(1, flexiveis);
    };
    const QStringList colunas = conjunto ? conjunto->Colunas() : QStringList();
    // B is the next dataset column to look at and only moves forward, so the dataset must list its
    // columns in the order of the fields. A field whose column lies before B is not found and its
    // cell stays empty.
    int B = 0;
    double x = 0;
    QString grupoAnterior;
    for (int i = 0; i < f.Campos.size(); ++i) {
        const TCampoFormulario& c = f.Campos[i];
        const double w = largura(c);
        if (temGrupos) {
            // Tested before Impresso(), so a group whose first field is not printed still gets its
            // caption and rule at the current x.
            if (i == 0 || c.stCaptionGrupo != grupoAnterior) {
                cabecalho.componentes.append(vertical(x, 0, cabecalho.altura));
                detalhe.componentes.append(vertical(x, 0, D));
                double G = 0;
                for (const TCampoFormulario& o : f.Campos)
                    if (o.stCaptionGrupo == c.stCaptionGrupo && o.Impresso()) G += largura(o);
                const QString legendaGrupo = SubstituiMarcadores(c.stCaptionGrupo);
                // A caption wider than the group's printed columns is left blank instead of
                // running over the neighbouring group.
                TComponenteModelo g = rotulo(LarguraTexto(legendaGrupo, medida) > G ? QString() : legendaGrupo, 10, Qt::AlignLeft,
                                             x + 1, 3 - alturaTexto / 2, G - 1, alturaTexto);
                g.nome = QStringLiteral("lbGrupo%1").arg(i);
                cabecalho.componentes.append(g);
            }
            grupoAnterior = c.stCaptionGrupo;
        } else if (i == separador) {
            detalhe.componentes.append(vertical(x, 0, D));
        }
        if (!c.Impresso()) continue;

        const int freq = std::max(1, c.nuFrequenciaLinha);
        // Splits the record's height for columns that repeat within it. With L = 2, a column of
        // frequency 1 gets one rule at half height, while one of frequency 2 gets none and spans
        // both lines.
        for (int k = 1; k < L / freq; ++k) detalhe.componentes.append(horizontal(x, kAlturaLinha * k, w));
        cabecalho.componentes.append(vertical(x, temGrupos ? 5 : 0, exemplo ? 10 : 5));
        TComponenteModelo legendaColuna = rotulo(SubstituiMarcadores(c.stCaption), 10, Qt::AlignLeft, x + 1,
                                                 2.5 - alturaTexto / 2 + (temGrupos ? 5 : 0), w - 1, alturaTexto);
        legendaColuna.nome = QStringLiteral("lbCampo%1").arg(c.cdFormularioCampo);
        cabecalho.componentes.append(legendaColuna);
        if (exemplo) {
            // Only the part of the sample before the first '|' is shown: "12|15" prints 12.
            TComponenteModelo e = rotulo(SubstituiMarcadores(c.stValorExemplo.section(QLatin1Char('|'), 0, 0)), 10, Qt::AlignHCenter, x + 1,
                                         temGrupos ? 12 : 7, w - 1, alturaTexto);
            e.nome = QStringLiteral("lbExemplo%1").arg(c.cdFormularioCampo);
            cabecalho.componentes.append(e);
        } else if (temDados) {
            int achado = -1;
            for (int k = B; k < colunas.size(); ++k)
                if (colunas[k].compare(c.stField, Qt::CaseInsensitive) == 0) {
                    achado = k;
                    break;
                }
            if (achado >= 0) {
                B = achado;
                auto texto = [&](const QString& campo, Qt::Alignment alinhamento, double topo) {
                    TComponenteModelo t;
                    t.tipo = TTipoComponente::Campo;
                    t.nome = QStringLiteral("dt") + campo;
                    t.campo = campo;
                    t.dados = sub.dados;
                    t.fonte = fonte(TamanhoFonteCampo(c.stField));
                    t.alinhamento = alinhamento;
                    t.esquerda = x + 1;
                    t.largura = w - 2;
                    t.altura = 4.25;
                    t.topo = topo;
                    t.aoObterTexto = kEventoFonte;
                    detalhe.componentes.append(t);
                };
                // The value starts at a quarter of the cell's height and the second text, if there
                // is one, at three quarters.
                texto(colunas[B], AlinhamentoCampo(c.stField), kAlturaLinha * freq * 0.25);
                ++B;
                // The dataset column after the value always belongs to the same field: it is
                // printed as the second text, or skipped if its name starts with CAMPOAUX. With
                // columns Lote, Obs, Peso, CAMPOAUX1, the field Lote takes the first two and Peso
                // the last two. A dataset without that companion column would lose its next value
                // here.
                if (B < colunas.size()) {
                    if (!colunas[B].left(8).toUpper().startsWith(QLatin1String("CAMPOAUX")))
                        texto(colunas[B], Qt::AlignHCenter, kAlturaLinha * freq * 0.75);
                    ++B;
                }
            }
        }
        detalhe.componentes.append(vertical(x, 0, D));
        // Tests the stored caption, before markers are replaced. An empty one makes a spacer,
        // while "[]" prints an ordinary ruled column with a blank heading.
        if (c.stCaption.isEmpty()) {
            // A spacer: a gap without rules.
            TComponenteModelo r;
            r.tipo = TTipoComponente::Retangulo;
            r.nome = QStringLiteral("rtEspaco%1").arg(c.cdFormularioCampo);
            r.espessura = 0;
            r.preenchimento = Qt::white;
            r.tag = 1;  // keeps its colour under the farm's shape colour
            r.esquerda = x;
            r.largura = w;
            r.altura = 7;
            cabecalho.componentes.append(r);
            r.altura = 8;
            detalhe.componentes.append(r);
        }
        // Hidden fields never get this far, so they leave no gap in the grid.
        x += w;
    }
}

// Called through the hook set in the constructor, after MontaFormulario has left its result in
// AlturaRodape. Zero leaves the footer as FormataRelatorio made it.
void TfvdFormularioBase2002::AjustaRelatorio(TModeloRelatorio& m) {
    TOpcoesLayout o;
    o.logo = false;
    o.corFormas = false;
    FormataRelatorio(m, o);
    if (AlturaRodape > 0 && m.rodape) {
        // The old height is saved first because the shift is the difference: a footer growing from
        // 12 to 30 moves the components after the first down by 18.
        const double anterior = m.rodape->altura;
        m.rodape->altura = AlturaRodape;
        for (int i = 1; i < m.rodape->componentes.size(); ++i) m.rodape->componentes[i].topo += AlturaRodape - anterior;
    }
}

void TfvdFormularioBase2002::FinalizaRelatorio() {
    Base().Paisagem.reset();
    // Done before the pointer is released, since the model may still be shared with whoever
    // received it in ImprimeFormulario. After this, SubRelatorio and ImprimeFormulario throw until
    // ExecutaRelatorio runs again.
    if (relGeral) relGeral->Modelo().paisagem = false;
    relGeral.reset();
    m_subRelatorio.clear();
}

void TfvdFormularioBase2002::ImprimeFormulario() {
    if (!relGeral) throw EvdErro(QStringLiteral("Nenhum modelo de relatório foi carregado."));
    Base().RegistraRelatorio(kModelo);
    Base().ImprimeRelatorio(relGeral);
}

void TfvdFormularioBase2002::btConfigvdOnAfterCreateForm(TfvdFormConfigRelGraf2002& d) {
    TfvdRel2ListBase2002::btConfigvdOnAfterCreateForm(d);
    d.SetUsarFontesGrandes(UsarFontesGrandes);
    d.ckImprimirLinhasAdicionais->setChecked(QtdeLinhasAdicionais > 0);
    d.SetQtdeLinhasEmBranco(QtdeLinhasAdicionais);
}

void TfvdFormularioBase2002::btConfigvdOnAfterCloseForm(TfvdFormConfigRelGraf2002& d, bool confirmado) {
    TfvdRel2ListBase2002::btConfigvdOnAfterCloseForm(d, confirmado);
    if (!confirmado) return;
    UsarFontesGrandes = d.UsarFontesGrandes();
    // Clamped to the same range the constructor accepts when it reads the setting back.
    QtdeLinhasAdicionais = qint16(std::clamp(d.QtdeLinhasEmBranco(), 0, 32767));
}

void TfvdFormularioBase2002::closeEvent(QCloseEvent* e) {
    // A failed write is reported but does not stop the form from closing, and the settings below
    // are saved all the same.
    try {
        GravaVisibilidadeImpressao();
    } catch (const std::exception& erro) {
        MensagemErro(MensagemDaExcecao(erro));
    }
    GravaIniSistema(kSecaoIni, QStringLiteral("QtdeLinhasAdicionais"), QString::number(QtdeLinhasAdicionais));
    GravaIniSistema(kSecaoIni, QStringLiteral("UsarFontesGrandes"), UsarFontesGrandes ? QStringLiteral("S") : QStringLiteral("N"));
    // Must follow the write above, which still needs the definitions and FormularioAtual. With the
    // number back at 0, a late click or save does nothing.
    Formularios.clear();
    FormularioAtual = 0;
    TfvdRel2ListBase2002::closeEvent(e);
}
