// Opening a form by name: a form that is neither a dialog nor an MDI child opens modal above
// a modal window that is running (the herd screen), so it takes the input; opened with no
// modal window running it stays modeless.
#include "core/app/RegistroFormularios.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TfmrTesteAbreLivre : public QWidget {
public:
    explicit TfmrTesteAbreLivre(QWidget* dono) : QWidget(dono) {}
};
MIREL_REGISTRA_FORM(TfmrTesteAbreLivre);

QWidget* abre() {
    QString nome = QStringLiteral("fmrTesteAbreLivre");
    return AbreFormulario(nullptr, nome, {});
}

TEST(AbreFormulario, SobreUmaJanelaModalAbreModalESemElaNao) {
    std::unique_ptr<QWidget> livre(abre());
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(livre->windowModality(), Qt::NonModal);
    livre.reset();

    QDialog modal;
    std::unique_ptr<QWidget> sobre;
    QTimer::singleShot(0, &modal, [&] {
        sobre.reset(abre());
        modal.done(0);
    });
    modal.exec();
    ASSERT_NE(sobre, nullptr);
    EXPECT_EQ(sobre->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(sobre->isVisible());
}

}  // namespace
