/*
 * Hides the button when no calculator path is found, otherwise ties its click to opening the
 * calculator.
 */
#include "ui/herd/BotaoCalculadora.h"

#include "core/util/Plataforma.h"

#include <QAbstractButton>

void ConfiguraBotaoCalculadora(QAbstractButton* botao) {
    if (!botao) return;
    if (Plataforma::CaminhoCalculadora().isEmpty()) {
        botao->hide();
        return;
    }
    QObject::connect(botao, &QAbstractButton::clicked, botao, [] { Plataforma::AbreCalculadora(); });
}
