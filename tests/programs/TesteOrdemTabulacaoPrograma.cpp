// Tab through the including forms of the lot and sow events, on the database the program's first
// start made: from the first field, the focus goes from field to field in the order the user reads
// them (a field to the right of another on its row after it, a field below another in its column
// after it), and reaches the form's Confirmar or Cancelar only once every field was passed.
#include "core/app/RegistroFormularios.h"
#include "programs/ProgramaTeste.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormPrincipal.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <iostream>

namespace {

using ProgramaTeste::CriaFormularioDeInclusao;
using ProgramaTeste::Processa;

class TabulacaoFormularios : public ProgramaTeste::TProgramaIniciado {};

// A field a user types in or ticks: buttons and grids are passed over.
bool Campo(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

// The field the focus is in: the focus widget or the outermost field holding it (a look-up's own edit).
QWidget* CampoDoFoco(QWidget* foco, QWidget* form) {
    QWidget* campo = nullptr;
    for (QWidget* w = foco; w && w != form; w = w->parentWidget())
        if (Campo(w)) campo = w;
    return campo;
}

QString Nome(QWidget* w) { return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(); }

// b reached after a, though the user reads b first: left of a on a's row, or above a in its column.
bool LidoAntes(QWidget* b, QWidget* a, QWidget* form) {
    const QRect ra(a->mapTo(form, QPoint(0, 0)), a->size()), rb(b->mapTo(form, QPoint(0, 0)), b->size());
    const int meioA = ra.center().y(), meioB = rb.center().y();
    const bool mesmaLinha = std::abs(meioA - meioB) <= qMin(ra.height(), rb.height()) / 2;
    if (mesmaLinha) return rb.right() < ra.left();
    const bool mesmaColuna = rb.left() < ra.right() && ra.left() < rb.right();
    return mesmaColuna && rb.bottom() < ra.top();
}

// The including forms of the lot and sow events.
const char* const kFormularios[] = {
    "TfmrCadCompraLoteIAE", "TfmrCadMorteIAE", "TfmrCadOutrasSaidasLoteIAE", "TfmrCadReposicaoInternaIAE", "TfmrCadTransfFaseIAE",
    "TfmrCadTransfLoteIAE", "TfmrCadTransfSalaIAE", "TfmrCadVendaLoteIAE", "TfmrLancMaterial", "TfmrLancRacaoLote", "TfmrLancVacina",
    "TfmrCadAbortoIAE", "TfmrCadAcertoMaternidade", "TfmrCadCioMarraIAE", "TfmrCadCoberturaIAE", "TfmrCadDescarteMatrizReprodutorIAE",
    "TfmrCadDesmameIAE", "TfmrCadFalsaPrenhezIAE", "TfmrCadMatrizIAE", "TfmrCadMorteMaternidadeIAE", "TfmrCadMorteMatrizReprodutorIAE",
    "TfmrCadMovMatrizIAE", "TfmrCadMovimentacaoColetivaI", "TfmrCadMovimentacaoLeitaoIAE", "TfmrCadMovimentacaoMaeDeLeiteIAE",
    "TfmrCadPartoIAE", "TfmrCadPreDescarteMatrizReprodutorIAE", "TfmrCadRepeticaoCioIAE", "TfmrCadReprodutorIAE", "TfmrCadSaltaCioIAE",
    "TfmrCadTabelaCrescimentoIAE", "TfmrCadVendaIAE", "TfmrClassificacaoLoteIAE", "TfmrLancInfoAdd", "TfmrLancVacinaAnimal",
};

TEST_F(TabulacaoFormularios, TabSegueAOrdemDeLeituraDosCamposDeCadaFormulario) {
    QStringList falhas, vistos;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        for (const char* nomeClasse : kFormularios) {
            const QString classe = QString::fromLatin1(nomeClasse);
            QPointer<QWidget> f;
            try {
                f = CriaFormularioDeInclusao(classe, true);
            } catch (const std::exception& e) {
                falhas << classe + QStringLiteral(": não abriu: ") + MensagemDaExcecao(e);
                continue;
            }
            if (!f) {
                falhas << classe + QStringLiteral(": não abriu");
                continue;
            }
            // a question or list a field's exit opens is answered with Escape
            QTimer fechaModal;
            fechaModal.setInterval(20);
            QObject::connect(&fechaModal, &QTimer::timeout, [&f] {
                QWidget* m = QApplication::activeModalWidget();
                if (m && m != f) QTest::keyClick(m, Qt::Key_Escape);
            });
            fechaModal.start();
            // from the first field the user reads, Tab until the walk comes back
            QList<QWidget*> campos;
            for (QWidget* w : f->findChildren<QWidget*>())
                if (Campo(w) && w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && CampoDoFoco(w, f) == w) campos << w;
            // the top row's leftmost field
            const auto leAntes = [&f](QWidget* a, QWidget* b) {
                const QRect ra(a->mapTo(f, QPoint(0, 0)), a->size()), rb(b->mapTo(f, QPoint(0, 0)), b->size());
                if (std::abs(ra.center().y() - rb.center().y()) <= qMin(ra.height(), rb.height()) / 2) return ra.left() < rb.left();
                return ra.center().y() < rb.center().y();
            };
            QWidget* primeiro = campos.isEmpty() ? nullptr : *std::min_element(campos.begin(), campos.end(), leAntes);
            if (!primeiro) {
                falhas << classe + QStringLiteral(": nenhum campo");
            } else {
                primeiro->setFocus(Qt::TabFocusReason);
                Processa();
            }
            QList<QPointer<QWidget>> ordem;
            QString depoisDoFim;  // the first field reached after the form's own Confirmar or Cancelar
            bool passouFim = false;
            for (int i = 0; i < 60 && f && f->isVisible(); ++i) {
                QWidget* foco = QApplication::focusWidget();
                if (!foco || foco->window() != f) break;
                if (foco->objectName() == QLatin1String("btConfirmar") || foco->objectName() == QLatin1String("btCancelar")) passouFim = true;
                if (QWidget* c = CampoDoFoco(foco, f)) {
                    if (!ordem.isEmpty() && ordem.first() == c) break;
                    if (!ordem.contains(c)) {
                        ordem << c;
                        if (passouFim && depoisDoFim.isEmpty()) depoisDoFim = Nome(c);
                    }
                }
                QTest::keyClick(foco, Qt::Key_Tab);
                Processa();
            }
            fechaModal.stop();
            QStringList nomes;
            for (const auto& c : ordem)
                if (c) nomes << Nome(c);
            vistos << classe + QStringLiteral(": ") + nomes.join(QStringLiteral(" → "));
            if (!depoisDoFim.isEmpty()) falhas << classe + QStringLiteral(": ") + depoisDoFim + QStringLiteral(" só depois de Confirmar/Cancelar");
            for (int i = 1; i < ordem.size(); ++i)
                for (int j = 0; j < i; ++j)
                    if (ordem[i] && ordem[j] && f && LidoAntes(ordem[i], ordem[j], f))
                        falhas << classe + QStringLiteral(": ") + Nome(ordem[i]) + QStringLiteral(" vem depois de ") + Nome(ordem[j]);
            if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && f && QDir().mkpath(fotos))
                f->grab().save(fotos + QStringLiteral("/Tab_") + classe + QStringLiteral(".png"));
            if (!f) continue;
            f->close();
            Processa();
            delete f.data();
            Processa();
        }
    });
    std::cout << vistos.join(QStringLiteral("\n")).toStdString() << std::endl;
    EXPECT_EQ(vistos.size(), int(std::size(kFormularios)));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
