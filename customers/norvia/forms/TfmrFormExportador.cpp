#include "customers/norvia/forms/TfmrFormExportador.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "customers/norvia/EnqueteNorvia.h"
#include "customers/norvia/RelatorioEnqueteNorvia.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/fvdFormExportRel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

namespace {

constexpr int kLargura = 470;
const QString kSecao = QStringLiteral("Olvena");

QGroupBox* caixa(QWidget* pai, const char* nome, const QString& titulo, const QRect& r) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(r);
    return g;
}

}  // namespace

// ---- preview -------------------------------------------------------------------------------

TfmrFormPreviewExportador::TfmrFormPreviewExportador(const TDocumentoRelatorio& doc,
                                                     std::function<TDocumentoRelatorio(const QString&)> regenera, QWidget* dono)
    : TfvdFormPreview2002(doc, regenera, dono), m_regenera(std::move(regenera)) {
    setObjectName(QStringLiteral("fmrFormPreviewExportador"));
    // the survey's own export in place of the preview's
    QAction* acao = spExportSave->defaultAction();
    if (acao) acao->disconnect(this);
    if (acao) connect(acao, &QAction::triggered, this, &TfmrFormPreviewExportador::spExportSaveClick);
    spExportSave->setToolTip(QStringLiteral("Exportar"));
}

void TfmrFormPreviewExportador::showEvent(QShowEvent* e) {
    TfvdFormPreview2002::showEvent(e);
    Zoom100();
    spExportSave->setVisible(true);
}

void TfmrFormPreviewExportador::spExportSaveClick() {
    TfvdFormExportRel dialogo(Documento().NumPaginas(), this);
    const bool confirmado = ExecutaDialogo ? ExecutaDialogo(dialogo) : dialogo.exec() == QDialog::Accepted;
    if (!confirmado) return;
    Exporta(dialogo.ArquivoExportacao(), dialogo.TipoExportacao());
}

bool TfmrFormPreviewExportador::Exporta(const QString& caminho, TTipoExportacao tipo) {
    const QString destino = tipo == TTipoExportacao::Excel ? QStringLiteral("ExcelFile")
                            : tipo == TTipoExportacao::Pdf ? QStringLiteral("PDFFile")
                                                           : QStringLiteral("File");
    try {
        const TDocumentoRelatorio doc = m_regenera ? m_regenera(destino) : Documento();
        // the dialog already asked before writing over a file
        if (!::ExportaRelatorio(doc, caminho, tipo, false)) return false;
    } catch (const std::exception& e) {
        MensagemErro(QStringLiteral("Não foi possível salvar arquivo.\rMotivo: %p"), {MensagemDaExcecao(e)});
        return false;
    }
    MensagemInformacao(QStringLiteral("Arquivo salvo com sucesso!"));
    return true;
}

// ---- survey window -------------------------------------------------------------------------

TfmrFormExportador::TfmrFormExportador(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFormExportador"));
    setWindowTitle(QStringLiteral("EXPORTAÇÃO DE DADOS 2.3"));
    stOperacaoTela->setText(windowTitle());
    QWidget* p = vdPanel1 ? vdPanel1 : this;

    edIntegrado = CriaControle<TvdEdit>(p, "edIntegrado", 320);
    edIntegrado->setMaxLength(60);
    CriaRotulo(p, "stIntegrado", QStringLiteral("&Integrado"), edIntegrado, 16, 42, 80, 110);

    QGroupBox* periodo = caixa(p, "gbPeriodo", QStringLiteral(" Selecione o período para a geração do relatório "), QRect(12, 72, kLargura - 24, 56));
    daInicial = CriaControle<TvdDate>(periodo, "daInicial", 100);
    stDataInicial = CriaRotulo(periodo, "stDataInicial", QStringLiteral("Data &inicial"), daInicial, 10, 22, 80, 95, true);
    daFinal = CriaControle<TvdDate>(periodo, "daFinal", 100);
    stDataFinal = CriaRotulo(periodo, "stDataFinal", QStringLiteral("Data &final"), daFinal, 220, 22, 70, 295, true);
    for (TvdStaticText* s : {stDataInicial, stDataFinal}) s->SetvdRequiredField(true);

    QGroupBox* granja = caixa(p, "gbGranja", QStringLiteral(" Selecione a granja "), QRect(12, 134, kLargura - 24, 56));
    seGranja = CriaControle<TvdSearch>(granja, "seGranja", 320);
    stGranja = CriaRotulo(granja, "stGranja", QStringLiteral("&Granja"), seGranja, 10, 22, 70, 95, true);
    stGranja->SetvdRequiredField(true);
    seGranja->SetvdConnection(&Base().Conexao());
    TPresetPesquisa preset;
    ConfiguraPesquisaGranja(preset);
    AplicaPresetPesquisa(seGranja, preset);
    seGranja->SetvdFormName(QString());
    seGranja->setEnabled(false);
    seGranja->vdAfterLookup = [this](QObject*) {
        if (!seGranja->text().trimmed().isEmpty()) produtorDaGranja();
    };

    lbAviso = new TvdLabel(QStringLiteral("Serão consideradas fêmeas com coberturas\r\nrealizadas 119 dias atrás!\r\n"), p);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    QFont negrito = lbAviso->font();
    negrito.setBold(true);
    lbAviso->setFont(negrito);
    lbAviso->setStyleSheet(QStringLiteral("color: #A00000;"));
    lbAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbAviso->setGeometry(16, 198, kLargura - 32, 36);

    ckLegendas = new QCheckBox(QStringLiteral("Visualizar legenda no final do relatório"), p);
    ckLegendas->setObjectName(QStringLiteral("ckLegendas"));
    ckLegendas->setGeometry(16, 238, kLargura - 32, 20);
    ckLegendas->setChecked(false);

    // the work area's frame takes the window's size
    setFixedSize(kLargura, 310);
    if (auto* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 200, 268);
    btCancelar->move(kLargura - 105, 268);
    btImprimir->setVisible(false);
    btCancelar->OnClick = [this] { btCancelarClick(); };

    // the current farm, the serial of the installation and the name the user typed last time
    m_granja = vdAplicacao.GetEmpresa();
    seGranja->PesquisaCodigo(m_granja);
    {
        TvdQuery q(&Base().Conexao());
        try {
            m_serie = mrSQLFirebird.RetornaNumeroSerie(q);
        } catch (const std::exception&) {
            m_serie.clear();
        }
    }
    if (IniSistema().SectionExists(kSecao)) edIntegrado->setText(LeIniSistema(kSecao, QStringLiteral("Integrado")));
    // the survey page is the customer's form: no standard frame around it
    Base().AjustaRelatorio = [](TModeloRelatorio&) {};
}

TfmrFormExportador::~TfmrFormExportador() = default;

void TfmrFormExportador::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    produtorDaGranja();
    stOperacaoTela->setText(QStringLiteral("EXPORTAÇÃO DE DADOS 2.3"));
}

void TfmrFormExportador::produtorDaGranja() {
    const QString codigo = CodigoEscolhido(seGranja, "cdEmpresa");
    if (codigo.isEmpty()) return;
    TvdQuery q(&Base().Conexao());
    q.SQL() << QStringLiteral("SELECT nmProprietario FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(codigo);
    q.Open();
    // a farm without its owner's name keeps the name typed last time
    const QString nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    if (!nome.isEmpty()) edIntegrado->setText(nome);
}

void TfmrFormExportador::keyPressEvent(QKeyEvent* e) {
    // Esc does not close the survey
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    TfvdFormFiltroRelBase2002::keyPressEvent(e);
}

bool TfmrFormExportador::ValidaCamposObrigatorios() {
    for (auto [campo, rotulo] : {std::pair{daInicial, stDataInicial}, std::pair{daFinal, stDataFinal}}) {
        if (campo->GetData().isValid()) continue;
        campo->setFocus(Qt::OtherFocusReason);
        MensagemErro(Traduz(TfvdFormBase2002::MsgCampoObrigatorio, QStringLiteral("uvdConst_msg_eCampoObrigatorio")),
                     {rotulo->text().remove(QLatin1Char('&'))});
        return false;
    }
    return true;
}

bool TfmrFormExportador::LayoutSPD() const { return ContextoGranja.flSPS.trimmed() == QLatin1String("D"); }

void TfmrFormExportador::ExecutaRelatorio() { Visualiza(); }

bool TfmrFormExportador::Visualiza() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const QDate inicio = daInicial->GetData(), fim = daFinal->GetData();
    const bool spd = LayoutSPD();
    std::unique_ptr<TfvdFormPercentual2002> progresso(new TfvdFormPercentual2002(this));
    progresso->GaranteCriacao();
    progresso->setWindowTitle(QStringLiteral("Aguarde"));
    progresso->stTitulo->setText(QStringLiteral("Aguarde"));
    progresso->SetMaximo(kPassosEnquete);
    progresso->SetPosicao(0);
    progresso->show();
    m_enquete = std::make_unique<TEnqueteNorvia>(Base().Conexao());
    const bool completo = m_enquete->Calcula(m_granja, inicio, fim, [&progresso](int posicao) {
        progresso->SetPosicao(posicao);
        return progresso->Continua();
    });
    progresso.reset();
    if (!completo) return false;  // cancelled: no report
    TCabecalhoEnquete cab;
    cab.integrado = RotuloIntegradoEnquete(edIntegrado->text());
    cab.periodoG = RotuloPeriodoGEnquete(inicio, fim);
    cab.periodoC = RotuloPeriodoCEnquete(inicio, fim);
    cab.periodoCobC = RotuloPeriodoCobCEnquete(inicio, fim);
    m_relatorio = RelatorioEnqueteNorvia(*m_enquete, spd, ckLegendas->isChecked(), cab);
    Base().ImprimeRelatorio(m_relatorio);
    return true;
}

void TfmrFormExportador::Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) {
    TfmrFormPreviewExportador preview(doc, regenera, this);
    preview.AoClicarArea = AoClicarArea;
    if (MostraPreviewExportador) MostraPreviewExportador(preview);
    else preview.exec();
}

void TfmrFormExportador::btCancelarClick() {
    GravaIniSistema(kSecao, QStringLiteral("Integrado"), edIntegrado->text());
    GravaIniSistema(kSecao, QStringLiteral("CoberturasPeriodo"), QStringLiteral("N"));
    GravaIniSistema(kSecao, QStringLiteral("CoberturasDiasAtras"), QStringLiteral("119"));
    close();
}
