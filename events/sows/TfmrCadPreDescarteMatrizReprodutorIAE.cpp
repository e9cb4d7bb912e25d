#include "events/sows/TfmrCadPreDescarteMatrizReprodutorIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {
constexpr int kRotulo = 20, kCampo = 130;
}  // namespace

TfmrCadPreDescarteMatrizReprodutorIAE::TfmrCadPreDescarteMatrizReprodutorIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadPreDescarteMatrizReprodutorIAE"));
    setWindowTitle(QStringLiteral("Pré-Descarte"));
    SetOperacaoOcorrencia(QLatin1Char('9'));
    SetHistoricoAteAmanha(true);
    moInformacao = new TvdMemo(vdPanel1);
    moInformacao->setObjectName(QStringLiteral("moInformacao"));
    moInformacao->setGeometry(kCampo, LinhaControle(2), 280, 48);
    moInformacao->installEventFilter(this);
    stInformacao = new TvdStaticText(QStringLiteral("Informação"), vdPanel1);
    stInformacao->setObjectName(QStringLiteral("stInformacao"));
    stInformacao->SetvdRequiredField(true);
    stInformacao->vdGenero = geFeminino;
    stInformacao->SetFocusControl(moInformacao);
    stInformacao->setGeometry(kRotulo, LinhaControle(2), 105, 21);
    // a remark longer than the column cannot be typed or pasted
    connect(moInformacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = moInformacao->toPlainText();
        if (t.size() <= kTamanhoInformacao) return;
        QSignalBlocker bloqueio(moInformacao);
        moInformacao->setPlainText(t.left(kTamanhoInformacao));
        moInformacao->moveCursor(QTextCursor::End);
    });
    raTipo->OnClick = [this] { raTipoClick(); };
    seAnimal->vdAfterLookup = [this](QObject*) { seAnimalvdAfterLookup(); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    resize(460, LinhaControle(2) + 48 + 100);
}

QString TfmrCadPreDescarteMatrizReprodutorIAE::NomeEvento() const { return Traduz(QStringLiteral("Pré-Descarte")); }

void TfmrCadPreDescarteMatrizReprodutorIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    raTipo->SetItems({Traduz(QStringLiteral("Fêmea")), Traduz(ContextoGranja.TermoReprodutor())});
    raTipo->SetItemIndex(0);
}

bool TfmrCadPreDescarteMatrizReprodutorIAE::eventFilter(QObject* o, QEvent* e) {
    if (o == moInformacao && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btConfirmar->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TfmrBaseOcorrenciaIAE::eventFilter(o, e);
}

void TfmrCadPreDescarteMatrizReprodutorIAE::PreparaTela() {
    TfmrBaseOcorrenciaIAE::PreparaTela();
    if (Operacao() == QLatin1Char('I')) raTipoClick();
}

void TfmrCadPreDescarteMatrizReprodutorIAE::raTipoClick() {
    seAnimal->Clear();
    const QChar modo = Operacao();
    // mode I offers the animals not pre-culled yet, mode A the pre-culled ones
    const QString preDescarte = modo == QLatin1Char('I') ? QStringLiteral("N") : modo == QLatin1Char('A') ? QStringLiteral("S") : QString();
    const QString situacao = modo == QLatin1Char('I') ? QStringLiteral("A") : QString();
    TmrCustomSQL::TFiltroMatrizesSelecao matrizes;
    matrizes.situacoes = situacao;
    matrizes.preDescarte = preDescarte;
    matrizes.marras = true;
    matrizes.ordem = QStringLiteral("M.Id1");
    TFiltroReprodutores reprodutores;
    reprodutores.situacoes = situacao;
    reprodutores.flPreDescarte = preDescarte;
    ConfiguraPesquisaOcorrencia(matrizes, reprodutores);
}

void TfmrCadPreDescarteMatrizReprodutorIAE::seAnimalvdAfterLookup() {
    if (seAnimal->text().trimmed().isEmpty()) {
        Historico.Limpa();
        return;
    }
    CarregaHistorico();
    ValidaDatas();
}

void TfmrCadPreDescarteMatrizReprodutorIAE::daOcorrenciaExit() { ValidaDatas(); }

void TfmrCadPreDescarteMatrizReprodutorIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const bool boar = CampoRegistro(QStringLiteral("flAnimal")) != QLatin1String("M");
    raTipo->SetItemIndex(boar ? 1 : 0);
    raTipoClick();
    seAnimal->PesquisaCodigo(CampoRegistro(boar ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz")));
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
    moInformacao->setPlainText(CampoRegistro(QStringLiteral("OBS")));
}

void TfmrCadPreDescarteMatrizReprodutorIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    const bool insercao = Operacao() == QLatin1Char('I');
    mrSQLFirebird.GravaPreDescarte(qyGeral(), Operacao(), insercao ? Codigo() : PegaValorChave(), vdAplicacao.GetEmpresa(), FlAnimal(),
                                   CdAnimal(), daOcorrencia->GetData(), moInformacao->toPlainText());
}

void TfmrCadPreDescarteMatrizReprodutorIAE::ExcluiDados() {
    const QChar fl = CampoRegistro(QStringLiteral("flAnimal")) == QLatin1String("M") ? QLatin1Char('M') : QLatin1Char('R');
    mrSQLFirebird.DesmarcaPreDescarte(qyGeral(), fl,
                                      CampoRegistro(fl == QLatin1Char('M') ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor")));
    TfmrBaseOcorrenciaIAE::ExcluiDados();
}

void TfmrCadPreDescarteMatrizReprodutorIAE::LimpaCampos() {
    LimpaAlertas();
    seAnimal->Clear();
    daOcorrencia->SetData(QDate());
    moInformacao->clear();
    Historico.Limpa();
    if (Operacao() == QLatin1Char('I')) raTipoClick();
}
