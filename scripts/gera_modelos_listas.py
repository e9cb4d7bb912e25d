#!/usr/bin/env python3
"""Writes the report centre's templates of the animal lists, cards, stock and gilt reports
into share/reports (run from the repository's root; the files are kept in git)."""
import modelos_comum as comum
from modelos_comum import linha
DATA = "dd/MM/yyyy"


def fonte(**k):
    return {key: v for key, v in k.items()}


rotulo, campo = comum.com_altura(4.5)


def colunas_bandas(colunas, largura, dados=None):
    """Header captions and detail fields laid out left to right."""
    cab, det = [], []
    x = 0.0
    for col in colunas:
        nome, titulo, larg = col[0], col[1], col[2]
        if not nome:  # a gap between two columns
            x += larg
            continue
        opc = col[3] if len(col) > 3 else {}
        alinh = opc.get("alinhamento", "esquerda")
        extra_cab = {"alinhamento": alinh, "fonte": {"negrito": True}}
        if "aoImprimirRotulo" in opc:
            extra_cab["aoImprimir"] = opc["aoImprimirRotulo"]
        cab.append(rotulo("lb" + nome, titulo, x, 1, larg - 1, **extra_cab))
        extra = {"alinhamento": alinh}
        for k in ("formato", "aoObterTexto", "aoImprimir", "tag", "aoCriarComando", "aoClicar"):
            if k in opc:
                extra[k] = opc[k]
        if dados:
            extra["dados"] = dados
        det.append(campo(opc.get("componente", nome), nome, x, 0, larg - 1, **extra))
        x += larg
    cab.append(linha("lnColunas", 0, 6, largura))
    return cab, det


def lista(nome_arquivo, nome, colunas, paisagem=True, grupo=None, total="Total:"):
    cab, det = colunas_bandas(colunas, 277 if paisagem else 190)
    grava(nome_arquivo, comum.lista_centro(nome, cab, det, paisagem, grupo, total))


def grava(nome_arquivo, modelo):
    comum.grava(nome_arquivo, modelo, recuo=1)


D = {"formato": DATA}
N = {"alinhamento": "direita", "formato": "0"}
N2 = {"alinhamento": "direita", "formato": "0.00"}
MACHO = {"aoImprimirRotulo": "eventoGetNomeReprodutor"}
# The sow's identification opens her card (the window binds the component by this name).
LINK_MATRIZ = {"componente": "LinkMatriz"}


def sem(colunas, *nomes):
    return [c for c in colunas if c[0] not in nomes]


def so(colunas, *nomes):
    return [c for c in colunas if c[0] in nomes]


# ---- sows
ativas = [("Matriz", "Matriz", 28, LINK_MATRIZ), ("nuCiclos", "Ciclo", 12, N), ("Idade", "Idade", 13, N), ("", "", 3), ("dtEntrada", "Entrada", 22, D),
          ("nmRaca", "Raça", 40), ("nmEntidade", "Fornecedor", 55), ("nmSala", "Localização", 35),
          ("nmEstadoReprodutivo", "Estado reprodutivo", 36), ("Idade1Cobertura", "Idade 1ª cob.", 24, N)]
lista("mrMatrizesCompleto.rtm", "Lista de Matrizes", ativas)
lista("mrMatrizesCompleto2.rtm", "Lista de Matrizes", sem(ativas, "nmEntidade"))
lista("mrMatrizesResumido.rtm", "Lista de Matrizes", so(ativas, "Matriz", "nuCiclos", "dtEntrada", "nmRaca", "nmEstadoReprodutivo"),
      paisagem=False)
desc = sem(ativas, "nmEstadoReprodutivo", "Idade1Cobertura") + [("dtOcorrencia", "Descarte", 20, D), ("nmCausa", "Causa", 50)]
lista("mrMatrizesDescCompleto.rtm", "Lista de Matrizes Descartadas", desc)
lista("mrMatrizesDescCompleto2.rtm", "Lista de Matrizes Descartadas", sem(desc, "nmEntidade"))
lista("mrMatrizesPorCiclo.rtm", "Lista de Matrizes por Ciclo", ativas, grupo=("nuCiclos", "Ciclo:"))
lista("mrMatrizesPorCiclo2.rtm", "Lista de Matrizes por Ciclo", sem(ativas, "nmEntidade"), grupo=("nuCiclos", "Ciclo:"))
gest = [("IDMatriz", "Matriz", 28, LINK_MATRIZ), ("CicloMatriz", "Ciclo", 14, {"alinhamento": "direita"}), ("dtInicial", "Cobertura", 20, D),
        ("Dias", "Dias", 12, N), ("Previsao", "Prev. parto", 20, D), ("Machos", "Reprodutores", 40), ("nmRaca", "Raça", 35),
        ("nmEntidade", "Fornecedor", 50), ("SalaBaia", "Localização", 35)]
lista("mrMatrizesGestCompleto.rtm", "Lista de Matrizes Gestantes", gest)
lista("mrMatrizesGestCompleto2.rtm", "Lista de Matrizes Gestantes", sem(gest, "nmEntidade"))
lista("mrMatrizesGestResumido.rtm", "Lista de Matrizes Gestantes", so(gest, "IDMatriz", "CicloMatriz", "dtInicial", "Dias", "Previsao"),
      paisagem=False)
lac = [("IDMatriz", "Matriz", 28), ("nuCiclos", "Ciclo", 12, N), ("dtInicial", "Parto", 20, D), ("Dias", "Dias", 12, N),
       ("DiasLeitoes", "Leitões", 14, N), ("Previsao", "Prev. desmame", 22, D), ("nmRaca", "Raça", 35),
       ("nmEntidade", "Fornecedor", 50), ("SalaBaia", "Localização", 35)]
lista("mrMatrizesLacCompleto.rtm", "Lista de Matrizes Lactantes", lac)
lista("mrMatrizesLacCompleto2.rtm", "Lista de Matrizes Lactantes", sem(lac, "nmEntidade"))
lista("mrMatrizesLacResumido.rtm", "Lista de Matrizes Lactantes", so(lac, "IDMatriz", "nuCiclos", "dtInicial", "Dias", "Previsao"),
      paisagem=False)
vaz = [("IDMatriz", "Matriz", 28), ("nuCiclos", "Ciclo", 12, N), ("nmUltimaOperacao", "Última operação", 32),
       ("dtInicial", "Data", 20, D), ("Dias", "Dias vazia", 16, N), ("Previsao", "Prev. cio", 20, D), ("nmRaca", "Raça", 35),
       ("nmEntidade", "Fornecedor", 50), ("SalaBaia", "Localização", 35)]
lista("mrMatrizesVaziasCompleto.rtm", "Lista de Matrizes Vazias", vaz)
lista("mrMatrizesVaziasCompleto2.rtm", "Lista de Matrizes Vazias", sem(vaz, "nmEntidade"))
lista("mrMatrizesVaziasResumido.rtm", "Lista de Matrizes Vazias",
      so(vaz, "IDMatriz", "nuCiclos", "nmUltimaOperacao", "dtInicial", "Dias"), paisagem=False)
lista("MatrizesPreDescartadasCompleto.rtm", "Lista de Matrizes Pré-Descartadas",
      [("Matriz", "Matriz", 28, LINK_MATRIZ), ("nuCiclos", "Ciclo", 12, N), ("nmEstadoReprodutivo", "Estado", 28), ("nmRaca", "Raça", 35),
       ("nmEntidade", "Fornecedor", 45), ("dtPreDescarte", "Pré-descarte", 22, D), ("QtPreDescarte", "Dias", 12, N),
       ("nmSala", "Localização", 30), ("Informacoes", "Informações", 60)])

# ---- gilts
marras = [("Matriz", "Identificação", 28, LINK_MATRIZ), ("Idade", "Idade", 14, N), ("dtNascimento", "Nascimento", 20, D),
          ("dtEntrada", "Entrada", 20, D), ("nmRaca", "Raça", 40), ("nmEntidade", "Fornecedor", 55),
          ("MotivoEntrada", "Motivo", 30), ("DiasVazia", "Dias vazia", 18, N), ("Idade1Cobertura", "Idade 1ª cob.", 25)]
lista("mrMarras.rtm", "Lista de Marrãs", marras)
lista("mrMarras2.rtm", "Lista de Marrãs", sem(marras, "nmEntidade"))
lista("mrMarrasResumido.rtm", "Lista de Marrãs", so(marras, "Matriz", "Idade", "dtEntrada", "nmRaca", "DiasVazia"), paisagem=False)

# ---- boars
reps = [("IDReprodutor", "Reprodutor", 30, MACHO), ("dtEntrada", "Entrada", 20), ("Idade", "Idade", 14, N), ("nmRaca", "Raça", 40),
        ("nmEntidade", "Fornecedor", 55), ("Semen", "Tipo", 25), ("TotalCoberturas", "Coberturas", 20, N)]
lista("mrReprodutores.rtm", "Lista de Reprodutores", reps)
lista("mrReprodutores2.rtm", "Lista de Reprodutores", sem(reps, "nmEntidade"))
lista("mrReprodutoresResumido.rtm", "Lista de Reprodutores", so(reps, "IDReprodutor", "dtEntrada", "nmRaca", "Semen"), paisagem=False)
reps_desc = sem(reps, "TotalCoberturas") + [("dtOcorrencia", "Descarte", 20, D), ("nmCausa", "Causa", 50)]
lista("mrReprodutoresDesc.rtm", "Lista de Reprodutores Descartados", reps_desc)
lista("mrReprodutoresDesc2.rtm", "Lista de Reprodutores Descartados", sem(reps_desc, "nmEntidade"))
lista("ReprodutoresPreDescartados.rtm", "Lista de Reprodutores Pré-Descartados",
      [("IDReprodutor", "Reprodutor", 30, MACHO), ("nmRaca", "Raça", 40), ("nmEntidade", "Fornecedor", 55), ("Idade", "Idade", 14, N),
       ("dtPreDescarte", "Pré-descarte", 22, D), ("QtPreDescarte", "Dias", 12, N), ("Informacoes", "Informações", 80)])

# ---- sales of sows or boars
venda = [("Identificador", "Identificação", 28), ("nuCiclos", "Ciclo", 12, N), ("nmRaca", "Raça", 35), ("dtEntrada", "Entrada", 20, D),
         ("dtSaida", "Venda", 20, D), ("PesoSaida", "Peso", 16, N2), ("VlVenda", "Valor", 22, N2), ("ValorKg", "R$/kg", 18, N2),
         ("nmEntidade", "Comprador", 50), ("nmCausa", "Causa", 35), ("nuNota", "Nota", 18)]
lista("mrVendaMatriz.rtm", "Vendas de Matrizes", venda)
lista("mrVendaReprodutor.rtm", "Vendas de Reprodutores", sem(venda, "nuCiclos"))

# ---- gilt reports
lista("mrAnestro.rtm", "Marrãs em Anestro",
      [("Matriz", "Identificação", 28), ("dtNascimento", "Nascimento", 20, D), ("Idade", "Idade", 14, N), ("dtEntrada", "Entrada", 20, D),
       ("nmRaca", "Raça", 40), ("nmEntidade", "Fornecedor", 50), ("dtOcorrencia", "Última ocorrência", 28, D),
       ("Dias", "Dias em anestro", 24, N), ("Prev1Cobertura", "Prev. 1ª cobertura", 28, D)])
lista("mrPrevisaoCioMarra.rtm", "Previsão de Cio de Marrãs",
      [("Matriz", "Identificação", 28), ("dtEntrada", "Entrada", 20, D), ("Idade", "Idade", 14, N), ("nmRaca", "Raça", 40),
       ("nmEntidade", "Fornecedor", 50), ("DataOcorrencia", "Último cio", 22, D), ("CioPrevisto", "Cio previsto", 26),
       ("DataPrevisao", "Previsão", 22, D), ("IdadePrevisao", "Idade na previsão", 26, N)])
lista("mrCioMarra.rtm", "Cios de Marrãs Registrados",
      [("Matriz", "Identificação", 28), ("dtEntrada", "Entrada", 20, D), ("Idade", "Idade", 14, N), ("nmRaca", "Raça", 40),
       ("nmEntidade", "Fornecedor", 50), ("dtOcorrencia", "Data do cio", 22, D), ("CioPrevisto", "Cio", 26),
       ("IdadeNaOcorrencia", "Idade no cio", 22, N), ("DataPrevisao", "Próximo cio", 22, D)])


# ---- cards and the stock report: bands laid out by hand
def pagina(paisagem=False):
    return {"papel": "A4", "orientacao": "paisagem" if paisagem else "retrato",
            "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}}


def par(nome, texto, col, dados, esq, topo, larg_rot, larg_campo, **extra):
    """A caption and its field side by side."""
    c = campo(nome, col, esq + larg_rot, topo, larg_campo, **extra)
    if dados:
        c["dados"] = dados
    return [rotulo("lb" + nome, texto, esq, topo, larg_rot, fonte={"negrito": True}), c]


def sub(nome, dados, topo, colunas, titulo, largura=190, ligacao=None, esq=0):
    cab, det = colunas_bandas(colunas, largura)
    s = {"tipo": "subrelatorio", "nome": nome, "dados": dados, "esquerda": esq, "topo": topo, "largura": largura, "altura": 10,
         "bandas": {
             "titulo": {"nome": nome + "Titulo", "altura": 6, "componentes": [
                 rotulo("lbTitulo" + nome, titulo, 0, 1, largura, 5, fonte={"negrito": True, "tamanho": 9}, fundo="#e6e6e6")]},
             "cabecalho": {"nome": nome + "Cab", "altura": 7, "componentes": cab},
             "detalhe": {"nome": nome + "Det", "altura": 4.5, "componentes": det}}}
    if ligacao:
        s["ligacao"] = [{"mestre": ligacao, "detalhe": ligacao}]
    return s


# stock
estoque = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Estoques", "pagina": pagina(), "dados": "ppEstoque",
    "fonte": {"nome": "Arial", "tamanho": 9},
    "bandas": {
        "titulo": {"nome": "BandaTitulo", "altura": 16, "componentes": [
            rotulo("Titulo", "Estoques", 0, 1, 190, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                   fonte={"tamanho": 13, "negrito": True}),
            rotulo("lbDataEstoque", "Estoque em:", 60, 9, 30, fonte={"negrito": True}, alinhamento="direita"),
            campo("dtEstoque", "dtEstoque", 92, 9, 40, formato=DATA)]},
        "detalhe": {"nome": "BandaDetalhe", "altura": 2, "componentes": [
            sub("srSituacao", "ppAux4", 0, [("Situacao", "Situação", 90), ("Quantidade", "Quantidade", 30, N), ("perc", "%", 30, N2)],
                "Fêmeas por situação"),
            sub("srEstado", "ppGeral", 1, [("EstadoReprodutivo", "Estado reprodutivo", 90), ("Quantidade", "Quantidade", 30, N),
                                           ("perc", "%", 30, N2)], "Fêmeas ativas por estado reprodutivo"),
            sub("srCiclo", "ppAux", 2, [("Ciclo", "Ciclo", 90), ("Quantidade", "Quantidade", 30, N),
                                        ("perc", "%", 30, N2)], "Fêmeas ativas por ciclo"),
            sub("srReprodutores", "ppAux2", 3, [("Reprodutores", "Categoria", 90), ("Quantidade", "Quantidade", 30, N),
                                                ("perc", "%", 30, N2)], "Reprodutores"),
            sub("srLotes", "ppAux3", 4, [("Fase", "Fase", 60), ("AnimaisLote", "Nos lotes", 30, N), ("AnimaisHospital", "Hospital", 30, N),
                                         ("perc", "%", 30, N2)], "Leitões por fase")]},
        "sumario": {"nome": "BandaSumario", "altura": 10, "componentes": [
            linha("lnSumario", 0, 2, 190),
            rotulo("lbTextoTotalGeral", "Total de animais no estoque:", 80, 4, 70, alinhamento="direita", fonte={"negrito": True}),
            campo("lbTotalGeral", "TotalAnimaisEstoque", 152, 4, 36, alinhamento="direita", fonte={"negrito": True})]},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrEstoqueCompleto.rtm", estoque)

# sow card
linhas_ficha = [("lbCiclo", "Ciclo", 10, {"aoObterTexto": "eventoGetNumeroTentativasCiclo"}),
                ("dtCobertura", "Cobertura", 19, D), ("Machos", "Reprod.", 22), ("dtInicioParto", "Parto", 19, D),
                ("Leitoes", "Vivos", 10, {**N, "aoObterTexto": "eventoPintaIndiceNascidosVivos"}), ("Natimortos", "Nat.", 9, N),
                ("Mumificados", "Mum.", 10, N), ("PesoLeitaoNascF", "P. nasc.", 16, {"aoObterTexto": "eventoPintaIndicePesoNascimento"}),
                ("dtDesmame", "Desmame", 19, D), ("nuDesmamado", "Desm.", 11, {**N, "aoObterTexto": "eventoPintaIndiceDesmamados"}),
                ("DiasLactacaoCiclo", "Lact.", 9, N), ("NmTipoOcorrencia", "Ocorr.", 18), ("dtOcorrencia", "Data", 18, D)]
cab_ficha, det_ficha = colunas_bandas(linhas_ficha, 190)
for c in cab_ficha:
    c["topo"] = c.get("topo", 0) + 37
det_ficha[0]["campo"] = "lbCiclo"
ficha = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha da Matriz", "pagina": pagina(), "dados": "ppGeral",
    "fonte": {"nome": "Arial", "tamanho": 8},
    "grupos": [
        {"nome": "grupoPagina", "campo": "Pagina", "novaPagina": True, "repeteCabecalho": False,
         "cabecalho": {"nome": "BandaPagina", "altura": 0, "componentes": []},
         "rodape": {"nome": "BandaPaginaRod", "altura": 0, "componentes": []}},
        {"nome": "grupoMatriz", "campo": "cdMatriz", "novaPagina": False, "repeteCabecalho": True,
         "cabecalho": {"nome": "BandaMatriz", "altura": 45, "componentes": [
             rotulo("Titulo", "Ficha da Matriz", 0, 1, 190, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                    fonte={"tamanho": 13, "negrito": True}),
             {"tipo": "retangulo", "nome": "rgIDMatriz", "esquerda": 0, "topo": 9, "largura": 190, "altura": 26, "espessura": 0.3,
              "aoImprimir": "eventoFichaMatrizEspacoRegistroOperacao"},
             *par("Matriz", "Matriz:", "Matriz", None, 2, 10, 18, 40, fonte={"negrito": True, "tamanho": 10}),
             *par("nmRaca", "Raça:", "nmRaca", None, 65, 10, 12, 50),
             *par("dtNascimento", "Nascimento:", "dtNascimento", None, 130, 10, 22, 30, formato=DATA),
             *par("nuCiclos", "Ciclos:", "nuCiclos", None, 2, 16, 18, 20),
             *par("EstadoReprodutivo", "Estado:", "EstadoReprodutivo", None, 65, 16, 14, 40),
             *par("Dias", "Dias:", "Dias", None, 130, 16, 22, 20),
             *par("nmFornecedor", "Fornecedor:", "nmFornecedor", None, 2, 22, 20, 60),
             *par("Sala", "Localização:", "Sala", None, 90, 22, 22, 40),
             *par("IdadePrimeiraCobertura", "Idade 1ª cob.:", "IdadePrimeiraCobertura", None, 2, 28, 25, 20),
             *par("Cruzamento", "Cruzamento:", "Cruzamento", None, 65, 28, 22, 60),
             *cab_ficha,
             linha("lnColunas", 0, 43, 190)]},
         "rodape": {"nome": "BandaMatrizRod", "altura": 34, "componentes": [
             linha("lnTotais", 0, 1, 190),
             *par("TotalPartos", "Partos:", "TotalPartos", None, 2, 3, 16, 12, alinhamento="direita"),
             *par("TotalLeitoes", "Nascidos vivos:", "TotalLeitoes", None, 34, 3, 26, 12, alinhamento="direita"),
             *par("MediaLeitoes", "Média:", "MediaLeitoes", None, 76, 3, 14, 14, formato="0.00", alinhamento="direita"),
             *par("TotalDesmamados", "Desmamados:", "TotalDesmamados", None, 106, 3, 24, 12, alinhamento="direita"),
             *par("MediaDesmamados", "Média:", "MediaDesmamados", None, 146, 3, 14, 14, formato="0.00", alinhamento="direita"),
             *par("DNP", "DNP:", "DNP", None, 2, 9, 16, 12, formato="0", alinhamento="direita"),
             *par("PartosFemeaAno", "Partos/fêmea/ano:", "PartosFemeaAno", None, 34, 9, 30, 14, formato="0.00", alinhamento="direita"),
             *par("DesmamadosFemeaAno", "Desmamados/fêmea/ano:", "DesmamadosFemeaAno", None, 96, 9, 42, 14, formato="0.00",
                  alinhamento="direita"),
             campo("lbPrevisoes", "lbPrevisoes", 2, 15, 20, fonte={"negrito": True}),
             campo("Previsoes", "Previsoes", 22, 15, 166),
             *par("dtVenda", "Saída:", "dtVenda", None, 2, 21, 16, 20, formato=DATA),
             campo("NmEntidade", "nmEntidade", 40, 21, 80),
             sub("srVacinacoes", "ppAux", 27, [("dtLancamento", "Data", 22, D), ("nmVacina", "Vacina/medicamento", 70),
                                              ("Quantidade", "Quantidade", 22, N2), ("Unidade", "Un.", 15), ("Ciclo", "Ciclo", 15, N)],
                 "Histórico de vacinação", ligacao="cdMatriz"),
             dict(sub("srPrevisaoVacina", "ppPrevisaoVacina", 27.5,
                      [("dtPrevisaoVacina", "Previsão", 22), ("nmVacina", "Vacina/medicamento", 70),
                       ("Quantidade", "Quantidade", 22, N2), ("nmUnidade", "Un.", 15)],
                      "Previsão de vacinação", ligacao="cdMatriz"), aoImprimir="eventoFichaMatrizVacinacaoPrevisao"),
             sub("srMortes", "ppAux3", 28, [("dtMovimentacao", "Data", 22, D), ("nmCausa", "Causa", 70), ("Quantidade", "Quantidade", 22, N),
                                           ("Ciclo", "Ciclo", 15, N), ("Idade", "Idade", 15, N)],
                 "Mortes na maternidade", ligacao="cdMatriz"),
             sub("srInfoAdicional", "ppAux4", 29, [("dtInfoAdd", "Data", 22, D), ("Informacao", "Informação", 160)],
                 "Informações adicionais", ligacao="cdMatriz"),
             {"tipo": "subrelatorio", "nome": "srInfoCobertura", "dados": "ppAux2", "esquerda": 0, "topo": 30, "largura": 190,
              "altura": 10, "aoImprimir": "eventoFichaMatrizEspacoRegistroOperacao", "bandas": {"detalhe": {
                  "nome": "BandaInfoCobertura", "altura": 22, "componentes": [
                      rotulo("lbInfoCobertura", "Próxima cobertura", 0, 2, 190, 5, fonte={"negrito": True}, fundo="#e6e6e6"),
                      rotulo("lbCobData", "Data: ____/____/______", 2, 9, 60), rotulo("lbCobMacho", "Reprodutor: ______________", 70, 9, 60),
                      rotulo("lbCobFunc", "Funcionário: ______________", 130, 9, 60),
                      rotulo("lbCobObs", "Observações: ________________________________________________", 2, 15, 186)]}}},
             {"tipo": "subrelatorio", "nome": "srInfoParto", "dados": "ppAux2", "esquerda": 0, "topo": 31, "largura": 190,
              "altura": 10, "aoImprimir": "eventoFichaMatrizEspacoRegistroOperacao", "bandas": {"detalhe": {
                  "nome": "BandaInfoParto", "altura": 22, "componentes": [
                      rotulo("lbInfoParto", "Próximo parto", 0, 2, 190, 5, fonte={"negrito": True}, fundo="#e6e6e6"),
                      rotulo("lbPartoData", "Data: ____/____/______", 2, 9, 60), rotulo("lbPartoVivos", "Vivos: ______", 70, 9, 40),
                      rotulo("lbPartoNati", "Natimortos: ______", 110, 9, 40), rotulo("lbPartoMumi", "Mumificados: ______", 150, 9, 40),
                      campo("lbTiposParto", "lbTiposParto", 2, 15, 186, dados="ppGeral")]}}},
             {"tipo": "subrelatorio", "nome": "srInfoDesmame", "dados": "ppAux2", "esquerda": 0, "topo": 32, "largura": 190,
              "altura": 10, "aoImprimir": "eventoFichaMatrizEspacoRegistroOperacao", "bandas": {"detalhe": {
                  "nome": "BandaInfoDesmame", "altura": 16, "componentes": [
                      rotulo("lbInfoDesmame", "Próximo desmame", 0, 2, 190, 5, fonte={"negrito": True}, fundo="#e6e6e6"),
                      rotulo("lbDesmData", "Data: ____/____/______", 2, 9, 60),
                      rotulo("lbDesmQtd", "Desmamados: ______", 70, 9, 50), rotulo("lbDesmPeso", "Peso: ________", 130, 9, 50)]}}}]}}],
    "bandas": {
        "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det_ficha},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrFichaMatrizUnico.rtm", ficha)


# boar cards
def cabecalho_macho_com(colunas):
    """The page header of a boar card: title and boar, then the captions of its rows."""
    comps = cabecalho_macho()["componentes"]
    for c in colunas:
        c = dict(c)
        c["topo"] = c.get("topo", 0) + 27
        comps.append(c)
    return {"nome": "BandaCabecalho", "altura": 34, "componentes": comps}


def cabecalho_macho(altura=30):
    return {"nome": "BandaTitulo", "altura": altura, "componentes": [
        rotulo("Titulo", "Ficha do Reprodutor", 40, 3.8, 110, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
               fonte={"tamanho": 13, "negrito": True}),
        rotulo("Periodo", "", 40, 10, 110, 4.5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas"),
        rotulo("lbReprodutor", "Reprodutor:", 2, 14, 24, fonte={"negrito": True}, aoImprimir="eventoGetNomeReprodutor"),
        campo("Reprodutor", "Reprodutor", 28, 14, 40, dados="ppAux", fonte={"negrito": True, "tamanho": 10}),
        *par("nmRacaMacho", "Raça:", "nmRaca", "ppAux", 75, 14, 12, 50),
        *par("dtEntradaMacho", "Entrada:", "dtEntrada", "ppAux", 140, 14, 16, 30, formato=DATA),
        *par("SituacaoMacho", "Situação:", "Situacao", "ppAux", 2, 20, 18, 30),
        *par("SemenMacho", "Tipo:", "Semen", "ppAux", 75, 20, 12, 40),
        *par("IdadeMacho", "Idade:", "Idade", "ppAux", 140, 20, 16, 20)]}


desempenho = [("Monta", "Monta", 25), ("Coberturas", "Coberturas", 20, N), ("RepeticaoCio", "Rep. cio", 18, N),
              ("PercRepCio", "% Rep.", 16, N2), ("Partos", "Partos", 16, N), ("Vivos", "Vivos/parto", 22, N2),
              ("Natimortos", "Nat./parto", 20, N2), ("Mumificados", "Mum./parto", 20, N2), ("MontasPorCobertura", "Montas/cob.", 22, N2)]
info_macho = sub("srInfoAdicional", "ppAux3", 2, [("dtInfoAdd", "Data", 22, D), ("Informacao", "Informação", 160)], "Informações adicionais")
for trad in ("", "Trad"):
    cab, det = colunas_bandas(desempenho, 190)
    resumida = {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha do Reprodutor", "pagina": pagina(), "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {"cabecalho": cabecalho_macho_com(cab),
                   "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
                   "sumario": {"nome": "BandaSumario", "altura": 4, "componentes": [info_macho]},
                   "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
    grava("mrFichaReprodutorResumida%s.rtm" % trad, resumida)
    for extra in ("", "2"):
        cobs = [("dtCobertura", "Cobertura", 18, D), ("Ciclo", "Ciclo", 10, N), ("Matriz", "Matriz", 22), ("Rep1", "1ª monta", 18),
                ("Rep2", "2ª monta", 18), ("Data", "Parto", 18, D), ("nuVivo", "Vivos", 12, N), ("nuNatimorto", "Nat.", 10, N),
                ("nuMumificado", "Mum.", 10, N), ("NmTipoOcorrencia", "Ocorrência", 26), ("DiasOcorrencia", "Dias", 10, N)]
        if extra:
            cobs = cobs[:5] + [("Func1", "Funcionário", 22)] + cobs[5:-2] + [("ObsCobertura", "Obs.", 28)]
        cab, det = colunas_bandas(cobs, 190)
        completa = {
            "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha do Reprodutor", "pagina": pagina(), "dados": "ppGeral",
            "fonte": {"nome": "Arial", "tamanho": 8},
            "bandas": {"cabecalho": cabecalho_macho_com(cab),
                       "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
                       "sumario": {"nome": "BandaSumario", "altura": 4, "componentes": [
                           sub("srDesempenho", "ppAux2", 1, desempenho, "Desempenho"), info_macho]},
                       "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
        grava("mrFichaReprodutorCompleta%s%s.rtm" % (extra, trad), completa)

# gilt retention
# The entries of a row open the gilts of that day or week that left.
TOTAL_ENTRADAS = dict(N, componente="ppDbTotalCobertura", aoCriarComando="ppDbTotalCoberturaDrawCommandCreate",
                      aoImprimir="ppDbTotalCoberturaPrint", aoClicar="ppDbTotalCoberturaDrawCommandClick")
ret = [("dtEntrada", "Entrada", 20, D), ("Semana", "Semana", 16), ("TotalDia", "Entradas", 16, TOTAL_ENTRADAS), ("TotalAtivas", "Ativas", 14, N),
       ("PercAtivas", "% ativas", 16, N2), ("MediaVivos", "Vivos/fêmea", 20, N2), ("MediaCiclo", "Ciclo médio", 21, N2)] + \
      [("C%d" % i, "C%d" % i, 14, dict(N2, aoImprimir="eventoMetaRetencao", tag=i)) for i in range(0, 11)]  # coloured by the targets
cab, det = colunas_bandas(ret, 277)
resumo = [("C%d" % i, "Ciclo %d" % i, 22, N2) for i in range(0, 11)]
retencao = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Taxa de retenção", "pagina": pagina(True), "dados": "ppGeral",
    "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": comum.cabecalho_lista(277, cab) + [
        rotulo("Periodo", "", 40, 16.5, 197, 4.5, alinhamento="direita", aoImprimir="eventoGetIntervaloDatas")]},
               "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
               "sumario": {"nome": "BandaSumario", "altura": 4, "componentes": [
                   sub("srResumo", "ppAux", 1, resumo, "Retenção por ciclo (%)", largura=277)]},
               "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrRetencoesLeitoas.rtm", retencao)

# the gilts of one entry that left, and how many left by situation and cause
perdas = [("Matriz", "Matriz", 26, LINK_MATRIZ), ("dtEntrada", "Entrada", 20, D), ("nmRaca", "Raça", 34), ("nmEntidade", "Fornecedor", 44),
          ("nuCiclos", "Ciclo", 12, N), ("TotalVivos", "Vivos", 14, N), ("Situacao", "Situação", 24),
          ("EstadoReprodutivo", "Estado", 22), ("nmCausa", "Causa", 60), ("DiasNaGranja", "Dias na granja", 21, N)]
cab, det = colunas_bandas(perdas, 277)
situacoes = [("Situacao", "Situação", 40), ("nmCausa", "Causa", 90), ("Quant", "Quantidade", 24, N), ("Perc", "%", 20, N2)]
grava("mrRetencoesLeitoasHiperlink.rtm", {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Entradas de Matrizes", "pagina": pagina(True), "dados": "ppGeral",
    "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 28, "componentes": comum.cabecalho_lista(277, cab)},
               "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
               "sumario": {"nome": "BandaSumario", "altura": 4, "componentes": [
                   sub("srSituacoes", "ppAux", 1, situacoes, "Saídas por situação e causa", largura=174)]},
               "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}})

