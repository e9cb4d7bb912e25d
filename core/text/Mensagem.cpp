#include "core/text/Mensagem.h"

#include "core/text/LogFile.h"

#include <QApplication>
#include <QMessageBox>

void MensagemErro(const QString& texto) {
    GravaLogSQL(QStringLiteral("--*** Mensagem de erro: ") + texto);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QMessageBox::critical(nullptr, QStringLiteral("Erro"), texto);
}
