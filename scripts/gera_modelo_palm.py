#!/usr/bin/env python3
"""Writes the handheld synchronisation report's template (Utilitários › "Palm® - Relatório do
sincronismo") into share/reports: one line per row of EmrRelatorioPalm. Run from the repository's
root; the file is kept in git."""
from modelos_comum import NEGRITO, campo, grava, linha, rotulo
import modelos_comum as comum

LARGURA = 190
COLUNAS = [("cdFase", "Fase", 0, 50, {"aoObterTexto": "eventoNomeFasePalm"}), ("flTipo", "Tipo", 52, 20, {}),
           ("ID", "Identificação", 74, 80, {}), ("DataOperacaoPalm", "Data da operação", 156, 34, {"formato": "dd/MM/yyyy"})]

cab = comum.titulo("Palm® - Relatório do sincronismo", LARGURA) + [linha("lnCabecalho", 0, 17.5, LARGURA)]
det = []
for col, texto, esq, larg, extra in COLUNAS:
    cab.append(rotulo("lb" + col, texto, esq, 18.5, larg, fonte=NEGRITO))
    det.append(campo(col, col, esq, 0, larg, **extra))
cab.append(linha("lnColunas", 0, 24, LARGURA))
sumario = [linha("lnSumario", 0, 0.5, LARGURA),
           rotulo("lbTotal", "Registros:", LARGURA - 60, 1.5, 30, alinhamento="direita", fonte=NEGRITO),
           comum.calculo("TotalRegistros", None, LARGURA - 28, 1.5, 28, funcao="contagem", alinhamento="direita", fonte=NEGRITO)]
modelo = comum.modelo("Palm® - Relatório do sincronismo", {"nome": "BandaCabecalho", "altura": 25, "componentes": cab},
                                 {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, "retrato",
                                 {"nome": "BandaSumario", "altura": 8, "componentes": sumario})
modelo["bandas"]["rodape"] = {"nome": "BandaRodape", "altura": 8, "componentes": []}
grava("mrPalm.rtm", modelo)
