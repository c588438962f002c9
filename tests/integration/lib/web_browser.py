"""Headless Chromium against the console's web interface, for the web integration test.

web_browser.py BASE_URL USER PASSWORD COMPUTER SHOTS_DIR

Opens BASE_URL/manager without credentials (the browser is answered 401 with the realm), then with the Basic
credentials at 360x740: the list names every computer of the COMPUTERS environment variable
(blank-separated), the view of COMPUTER shows its figures filled in, and its Lock link answers
"Your lock request has been sent.". Screenshots of the list and the view at 360x740 and
1280x800 go to SHOTS_DIR. Prints what failed and exits 1 on a failure.
"""
import base64
import json
import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def fail(message, driver=None):
    print("FAIL: " + message)
    if driver is not None:
        print("--- page at " + driver.current_url + ":")
        print(driver.page_source[:3000])
    sys.exit(1)


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-proxy-server", "--window-size=360,740",
                     "--user-data-dir=" + os.environ["WEB_BROWSER_PROFILE"]):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def answer_to(driver, url):
    """Status and headers (names in lower case) of the browser's last answer for the URL."""
    found = None
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] != "Network.responseReceived":
            continue
        response = message["params"]["response"]
        if response["url"] == url:
            found = (response["status"],
                     {k.lower(): v for k, v in response["headers"].items()})
    return found


def sized(driver, width, height):
    # The viewport, not the window: what a phone's screen shows.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})


def fits_and_shot(driver, shots, page):
    """The page needs no sideways scrolling at 360 px; pictures at 360x740 and 1280x800."""
    width = driver.execute_script("return document.documentElement.scrollWidth")
    if width > 360:
        fail("the %s page is %d px wide at 360" % (page, width), driver)
    for w, h in ((360, 740), (1280, 800)):
        sized(driver, w, h)
        driver.save_screenshot(os.path.join(shots, "%s-%dx%d.png" % (page, w, h)))
    sized(driver, 360, 740)


def wait_text(driver, text):
    try:
        WebDriverWait(driver, 20).until(lambda d: text in d.find_element(By.TAG_NAME, "body").text)
    except Exception:
        fail("the page does not say " + repr(text), driver)


def main():
    base, user, password, computer, shots = sys.argv[1:6]
    expected = os.environ.get("COMPUTERS", computer).split()
    driver = browser()
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        sized(driver, 360, 740)
        driver.get(base + "/manager")
        answer = answer_to(driver, base + "/manager")
        if answer is None or answer[0] != 401 or \
                answer[1].get("www-authenticate") != 'Basic realm="Ostrel Mobile Manager"':
            fail("without credentials the browser got " + repr(answer), driver)

        token = base64.b64encode((user + ":" + password).encode()).decode()
        driver.execute_cdp_cmd("Network.setExtraHTTPHeaders",
                               {"headers": {"Authorization": "Basic " + token}})
        driver.get(base + "/manager")
        wait_text(driver, "Ostrel Mobile Manager")
        names = [a.text for a in driver.find_elements(By.CSS_SELECTOR, ".computers a")]
        for name in expected:
            if name not in names:
                fail("the list misses " + name + ": " + repr(names), driver)
        fits_and_shot(driver, shots, "manager")

        driver.find_element(By.LINK_TEXT, computer).click()
        wait_text(driver, "Master address")
        filled = {key: driver.find_element(By.ID, key).text
                  for key in ("status", "user", "idle", "uptime", "master")}
        if "%" in driver.find_element(By.TAG_NAME, "body").text:
            fail("a placeholder is left on the view", driver)
        if filled["status"] != "Unlocked" or not filled["uptime"].endswith("sec"):
            fail("the view's figures: " + repr(filled), driver)
        fits_and_shot(driver, shots, "view")

        driver.find_element(By.ID, "lock").click()
        wait_text(driver, "Your lock request has been sent.")
        driver.save_screenshot(os.path.join(shots, "lock-sent-360x740.png"))
    finally:
        driver.quit()


main()
