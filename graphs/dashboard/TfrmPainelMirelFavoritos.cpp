// The dashboard's favourites page: the user's six favourite reports of the herd report centre,
// the state of the farm's data checks and the links to the inconsistency report and task list.
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLChecagensGranja.h"
#include "graphs/dashboard/ControlesPainel.h"
#include "reports/centre/FavoritosRelManejo.h"
#include "ui/controls/IconesFuncao.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <QPainter>

namespace {

TvdConnection* conexao() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}
// The company comes from the farm context while the user comes from the application; both become 0
// when they hold no number.
int empresa() { return ContextoGranja.cdEmpresa.toInt(); }
int usuario() { return vdAplicacao.GetcdUsuario().toInt(); }

const QColor kAzul(0x2A, 0x4B, 0xEE);
const QColor kAzulEscuro(0x26, 0x34, 0x4F);

// The parent widget owns the label. The colour goes into the palette's WindowText role, which a
// QLabel uses for its text; placing the label is left to the caller.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, int pixels, bool negrito, const QColor& cor) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// A favourite report's sheet, or the warning of a farm whose data need checking, from the suite's icon set.
QPixmap iconeRelatorio(bool alerta) {
    return ImagemIconeFuncao(alerta ? QStringLiteral("RELATORIO_INCONSISTENTE") : QStringLiteral("RELATORIO_FAVORITO"));
}

}  // namespace

// Builds the page once, with six empty rows that CarregaFavoritos fills and refills. The tab,
// btFavoritos, Image5 and lbListaTarefas must exist beforehand.
void TfrmPainelMirel::criaFavoritos() {
    lbTituloFavoritos = rotulo(tabFavoritos, QStringLiteral("lbTituloFavoritos"), QStringLiteral("Relatórios Favoritos"), 13, true,
                               kAzulEscuro);
    lbTituloFavoritos->setGeometry(8, 8, 180, 18);
    for (int i = 0; i < 6; ++i) {
        // Rows stand 22 pixels apart: the first at 34, the sixth at 34 + 22 * 5 = 144, ending at
        // 160, clear of the heading at 178. A seventh row would run into it.
        const int y = 34 + 22 * i;
        imgRel[size_t(i)] = new PainelMirel::TImage(tabFavoritos);
        // Object names count from 1 and the arrays from 0, so imgRel1 is imgRel[0].
        imgRel[size_t(i)]->setObjectName(QStringLiteral("imgRel%1").arg(i + 1));
        imgRel[size_t(i)]->setGeometry(8, y, 16, 16);
        imgRel[size_t(i)]->setPixmap(iconeRelatorio(false));
        imgRel[size_t(i)]->hide();
        lbRelatorio[size_t(i)] = rotulo(tabFavoritos, QStringLiteral("lbRelatorio%1").arg(i + 1), QString(), 11, false, kAzul);
        lbRelatorio[size_t(i)]->setGeometry(30, y, 158, 16);
        // A QLabel has no click signal, so the frame watches the label's events through its own
        // event filter.
        lbRelatorio[size_t(i)]->installEventFilter(this);
    }
    lbSituacaoColetaDados = rotulo(tabFavoritos, QStringLiteral("lbSituacaoColetaDados"), QStringLiteral("Situação da Coleta de Dados"), 11,
                                   true, kAzulEscuro);
    lbSituacaoColetaDados->setGeometry(8, 178, 180, 15);
    lbConsistente = rotulo(tabFavoritos, QStringLiteral("lbConsistente"), QStringLiteral("CONSISTENTE"), 13, true, QColor(0x2F, 0x8F, 0x3F));
    lbConsistente->setGeometry(8, 196, 180, 18);
    lbInconsistente = rotulo(tabFavoritos, QStringLiteral("lbInconsistente"), QStringLiteral("INCONSISTÊNCIAS"), 13, true,
                             QColor(0xD0, 0x30, 0x30));
    // Shares its rectangle with lbConsistente, so the two must never be visible together;
    // VerificaInconsistencias shows one and hides the other.
    lbInconsistente->setGeometry(8, 196, 180, 18);
    imgRelIncosistente = new PainelMirel::TImage(tabFavoritos);
    imgRelIncosistente->setObjectName(QStringLiteral("imgRelIncosistente"));
    imgRelIncosistente->setGeometry(8, 218, 16, 16);
    imgRelIncosistente->setPixmap(iconeRelatorio(true));
    imgRelIncosistente->setCursor(Qt::PointingHandCursor);
    imgRelIncosistente->OnClick = [this] { ExecutaNoControle([this] { lbRelatorioInconsistenciaClick(); }); };
    lbRelatorioInconsistencia = rotulo(tabFavoritos, QStringLiteral("lbRelatorioInconsistencia"), QStringLiteral("Relatório de Inconsistências"),
                                       11, false, kAzul);
    lbRelatorioInconsistencia->setGeometry(30, 218, 158, 16);
    lbRelatorioInconsistencia->setCursor(Qt::PointingHandCursor);
    lbRelatorioInconsistencia->installEventFilter(this);
    // The result of the checks stays hidden until they have run once, so the page does not claim a
    // state nobody has tested. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(lbConsistente), static_cast<QWidget*>(lbInconsistente),
                       static_cast<QWidget*>(lbRelatorioInconsistencia), static_cast<QWidget*>(imgRelIncosistente)})
        w->hide();
    // the task list below the checks
    Image5->move(8, 250);
    lbListaTarefas->move(30, 251);
    btFavoritos->OnClick = [this] { ExecutaNoControle([this] { btFavoritosClick(); }); };
}

// Both reads happen before the tab is brought forward, so the page appears already filled.
void TfrmPainelMirel::btFavoritosClick() {
    TCursorEspera espera;
    MostraAguarde();
    CarregaFavoritos();
    VerificaInconsistencias();
    SelecionaBotao(btFavoritos);
    MostraAba(tabFavoritos);
    EscondeAguarde();
}

// Without a connection the rows keep what they had.
void TfrmPainelMirel::CarregaFavoritos() {
    TvdConnection* c = conexao();
    if (!c) return;
    const QList<TFavoritoRelManejo> favoritos = LeFavoritosRelManejo(*c, empresa(), usuario());
    for (int i = 0; i < 6; ++i) {
        QLabel* l = lbRelatorio[size_t(i)];
        // All six rows are visited whatever the list's size: with four favourites, rows 4 and 5
        // are emptied of what an earlier load left there, and anything past the sixth favourite is
        // not shown.
        if (i >= favoritos.size()) {
            l->setText(QString());
            // 0 marks an empty row; lbRelatorio1Click ignores codes that are not positive.
            l->setProperty("cdRelatorio", 0);
            l->unsetCursor();
            imgRel[size_t(i)]->hide();
            continue;
        }
        const TFavoritoRelManejo& f = favoritos[i];
        l->setText(Traduz(f.nomeRelatorio));
        // The label is only 158 pixels wide, so the tooltip carries the whole name in case it is
        // cut.
        l->setToolTip(l->text());
        // The report's code travels with the label as a dynamic property, which is how a click
        // finds its favourite.
        l->setProperty("cdRelatorio", f.cdRelatorio);
        l->setCursor(Qt::PointingHandCursor);
        imgRel[size_t(i)]->show();
    }
}

// The index counts from 0. The label keeps only the code, so the favourites are read again to get
// the button tag and tree item; if the report has left the list since the page was filled, nothing
// opens.
void TfrmPainelMirel::lbRelatorio1Click(int indice) {
    const int item = lbRelatorio.at(size_t(indice))->property("cdRelatorio").toInt();
    TvdConnection* c = conexao();
    if (item <= 0 || !c) return;
    for (const TFavoritoRelManejo& f : LeFavoritosRelManejo(*c, empresa(), usuario())) {
        if (f.cdRelatorio != item) continue;
        // The report centre's entry is a callback that may be unset, and calling an empty one
        // would throw. The user gets a message instead.
        if (!CentralRelatoriosPainel().abreFavorito) {
            MensagemInformacao(MensagemFuncaoIndisponivel());
            return;
        }
        TCursorEspera espera;
        // the empty initial dates take the dashboard period's start, the empty final dates today
        CentralRelatoriosPainel().abreFavorito(f.cdRelatorio, f.botaoTag, f.itemTree, m_limites.inicio, HojePrograma());
        // Stops at the first match, so a single click opens one report even if its code occurs
        // twice.
        return;
    }
}

// Leaves the labels alone without a connection, which on a first visit means they stay hidden.
void TfrmPainelMirel::VerificaInconsistencias() {
    TvdConnection* c = conexao();
    if (!c) return;
    // errors of the checks leave the labels as they were
    try {
        TvdQuery q(c);
        // The checks are generated before their outcome is read, both through the same query
        // object. Swapping the two calls would judge the data by whatever an earlier run had left.
        TmrSQLChecagensGranja::GeraChecagensGranja(nullptr, q, HojePrograma());
        TmrSQLChecagensGranja::RetornaChecagensGranja(nullptr, q, HojePrograma(), false, false);
        // An empty result means that no check found anything; a single row is enough to show the
        // warning, its picture and the link to the report.
        const bool consistente = q.IsEmpty();
        lbConsistente->setVisible(consistente);
        lbInconsistente->setVisible(!consistente);
        lbRelatorioInconsistencia->setVisible(!consistente);
        imgRelIncosistente->setVisible(!consistente);
    } catch (const std::exception& e) {
        // The exception is logged and goes no further, so btFavoritosClick still reaches the lines
        // that show the tab and close the wait window.
        GravaLogSQL(QStringLiteral("VerificaInconsistencias: ") + MensagemDaExcecao(e));
    }
}

// Serves the click on the warning picture. As with the favourites, an unset callback gives a
// message and not a call.
void TfrmPainelMirel::lbRelatorioInconsistenciaClick() {
    if (!CentralRelatoriosPainel().imprimeInconsistencias) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TCursorEspera espera;
    CentralRelatoriosPainel().imprimeInconsistencias();
}
